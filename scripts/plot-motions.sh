#!/usr/bin/env bash
# Runs each timed motion in lockstep against the simulation stand-in, records the leg joint
# angles of every cycle and draws one plot per motion into docs/motions/.
# Usage: scripts/plot-motions.sh [BUILD_FOLDER]   (default: build-plots)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-plots}
out=$root/docs/motions

# Tools this needs, installed only when missing.
missing=()
for tool in cmake ninja g++ python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  packages=()
  for tool in "${missing[@]}"; do
    case $tool in
      ninja) packages+=(ninja-build) ;;
      g++) packages+=(g++) ;;
      *) packages+=("$tool") ;;
    esac
  done
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y "${packages[@]}"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNVIK_TESTS=OFF -DTARNVIK_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --target tarnvik_sim motion_trace

work=$(mktemp -d)
sim_pid=""
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

sim=$(find "$build" -name tarnvik_sim -type f -perm -u+x | head -n 1)
trace=$(find "$build" -name motion_trace -type f -perm -u+x | head -n 1)

for motion in back front left right kick walk; do
  case $motion in
    back | front | left | right) echo "0.2 tip left 5 $motion" >"$work/script" ;;
    *) : >"$work/script" ;;
  esac
  rm -f "$work/port"
  # Lockstep, all-round vision every cycle; the stand-in ends by itself after a minute at most.
  "$sim" --sync --port 0 --port-file "$work/port" --vision-interval 1 --view-cone 0 \
    --kickoff-at 1000 --duration 60 --script "$work/script" >/dev/null 2>"$work/sim.log" &
  sim_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/port" ] && break
    sleep 0.1
  done
  [ -s "$work/port" ] || { cat "$work/sim.log" >&2; exit 1; }
  "$trace" "$(cat "$work/port")" "$motion" "$work/$motion.csv" >/dev/null 2>&1
  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
  sim_pid=""
done

python3 "$root/scripts/plot_motions.py" "$out" "$work"/{back,front,left,right,kick,walk}.csv
