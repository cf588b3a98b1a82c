#!/usr/bin/env bash
# Memory of a whole match: 22 players (two teams) against the stand-in in lockstep for
# 10 000 cycles. Prints each player's resident memory (VmRSS) at cycle 1 000 and at the
# last cycle, and fails when a player grows in between, when a player of a normal build
# needs 8 MB or more, or when any player does not end with exit code 0 and its farewell.
#   scripts/memory-check.sh [--asan] [--cycles N] [--early N]
# --asan uses a build with AddressSanitizer and UndefinedBehaviorSanitizer (folder
# build-sanitize) and also fails on any leak or error report. BUILD_DIR names another build
# folder (one that does not exist yet is configured first); SLACK_KB the growth allowed.
set -euo pipefail
cd "$(dirname "$0")/.."

asan=0
cycles=10000
early=1000
while [ $# -gt 0 ]; do
  case "$1" in
  --asan) asan=1 ;;
  --cycles) cycles=$2; shift ;;
  --early) early=$2; shift ;;
  *) echo "usage: $0 [--asan] [--cycles N] [--early N]" >&2; exit 2 ;;
  esac
  shift
done
case "$cycles$early" in *[!0-9]*) echo "memory-check: cycles must be numbers" >&2; exit 2 ;; esac
[ "$early" -lt "$cycles" ] || { echo "memory-check: --early must come before --cycles" >&2; exit 2; }

limit_kb=8192 # the goal for a player of a normal build
# Growth allowed between the two measurements: a few pages first touched late in the match (a
# deeper stack, a path taken for the first time) are no growth; a leak of even ten bytes a
# cycle adds up to far more over 9 000 cycles. SLACK_KB sets another bound.
slack_kb=${SLACK_KB:-16}

if [ "$asan" = 1 ]; then
  build=${BUILD_DIR:-build-sanitize}
  flags=(-DCMAKE_BUILD_TYPE=Debug -DTARNVIK_SANITIZE=ON -DTARNVIK_BENCHMARKS=OFF)
  # Freed blocks are reused at once instead of being held back, which would pass for growth
  # (use after free is the tests' business); leaks are reported when a player ends.
  # Options given from outside come last and win.
  export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}
else
  build=${BUILD_DIR:-build}
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi

scripts/deps.sh
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
elif [ "$asan" = 1 ]; then
  cmake -S . -B "$build" -DTARNVIK_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target tarnvik_player tarnvik_sim >/dev/null
player=$build/src/Agent/tarnvik_player
sim=$build/tools/sim/tarnvik_sim

work=$(mktemp -d /tmp/tarnvik-memory-XXXXXX)
sim_pid=""
reader_pid=""
pids=()
cleanup() {
  for pid in "${pids[@]}" $sim_pid $reader_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "memory-check: $*" >&2; exit 1; }

# The stand-in writes one line of truth per cycle into a pipe. The reader measures every
# player when the line of a measured cycle passes, while the stand-in waits for it; the
# cycle comes from the line's simulation time, 0.02 s a cycle.
mkfifo "$work/truth"
measure_at() {
  awk -v early="$early" -v late="$cycles" -v pidfile="$work/pids" -v out="$work" '
    function measure(name, cycle,   pid, f, line, w, kb, anon) {
      print cycle > (out "/" name ".cycle")
      close(out "/" name ".cycle")
      while ((getline pid < pidfile) > 0) {
        f = "/proc/" pid "/status"
        kb = 0
        anon = 0
        while ((getline line < f) > 0) {
          split(line, w, " ")
          if (w[1] == "VmRSS:") kb = w[2]
          if (w[1] == "RssAnon:") anon = w[2]
        }
        close(f)
        print kb > (out "/" name ".kb")
        print anon > (out "/" name ".anon")
      }
      close(pidfile)
      close(out "/" name ".kb")
      close(out "/" name ".anon")
    }
    {
      split($0, a, "\"time\":")
      split(a[2], b, ",")
      cycle = int(b[1] / 0.02 + 0.5)
      if (!e && cycle >= early) { e = 1; measure("early", cycle) }
      else if (e && !l && cycle >= late) { l = 1; measure("late", cycle) }
    }' <"$work/truth"
}
measure_at &
reader_pid=$!

# 25 cycles more than measured, so that every player is still there at the last measurement.
duration=$(awk -v c="$cycles" 'BEGIN { printf "%.2f", (c + 25) * 0.02 }')
# Lockstep runs at the players' pace; this bounds a run that no longer advances.
timeout $((cycles / 2 + 600)) "$sim" -p 0 --port-file "$work/port" --sync --sync-players 22 --field 30x20 \
  --duration "$duration" --truth "$work/truth" >"$work/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.05; done
port=$(cat "$work/port" 2>/dev/null) || fail "the stand-in did not start"

names=()
for team in Solvane Rival; do
  for n in $(seq 11); do
    "$player" -h 127.0.0.1 -p "$port" -t "$team" -n "$n" >"$work/$team-$n.out" \
      2>"$work/$team-$n.err" &
    pids+=($!)
    names+=("$team-$n")
    echo "$!" >>"$work/pids"
  done
done

status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then code=0; else code=$?; fi
  name=${names[$i]}
  n=${name#*-}
  farewell="#$n out."
  [ "$n" = 1 ] && farewell="Goalie out."
  if [ "$code" != 0 ]; then
    echo "player $name: exit code $code" >&2
    status=1
  fi
  if ! grep -qxF "$farewell" "$work/$name.out"; then
    echo "player $name: no farewell \"$farewell\"" >&2
    status=1
  fi
  if [ "$asan" = 1 ] && grep -qE "Sanitizer|runtime error" "$work/$name.err"; then
    echo "player $name: sanitizer report:" >&2
    head -n 30 "$work/$name.err" >&2
    status=1
  fi
done
if wait "$sim_pid"; then sim_code=0; else sim_code=$?; fi
sim_pid=""
[ "$sim_code" = 0 ] || fail "the stand-in ended with exit code $sim_code: $(tail -n 3 "$work/sim.out")"
wait "$reader_pid" || true
[ -s "$work/late.kb" ] || fail "the match did not reach cycle $cycles: $(tail -n 3 "$work/sim.out")"
mapfile -t early_kb <"$work/early.kb"
mapfile -t late_kb <"$work/late.kb"
mapfile -t early_anon <"$work/early.anon"
mapfile -t late_anon <"$work/late.anon"
early_cycle=$(cat "$work/early.cycle")
late_cycle=$(cat "$work/late.cycle")

echo "resident memory (VmRSS, kB) at cycle $early_cycle and at cycle $late_cycle, and the growth"
echo "of its anonymous part (heap and stacks, RssAnon):"
printf "%-12s %10s %10s %8s %8s\n" player early late growth anon
for i in "${!pids[@]}"; do
  growth=$((late_kb[i] - early_kb[i]))
  printf "%-12s %10s %10s %8s %8s\n" "${names[$i]}" "${early_kb[$i]}" "${late_kb[$i]}" "$growth" \
    $((late_anon[i] - early_anon[i]))
  if [ "$growth" -gt "$slack_kb" ]; then
    echo "player ${names[$i]} grew by $growth kB" >&2
    status=1
  fi
  if [ "$asan" = 0 ] && { [ "${early_kb[$i]}" -ge "$limit_kb" ] || [ "${late_kb[$i]}" -ge "$limit_kb" ]; }; then
    echo "player ${names[$i]} needs $limit_kb kB or more" >&2
    status=1
  fi
done
[ "$status" = 0 ] && echo "memory-check: 22 players, no growth, all ended with their farewell"
exit "$status"
