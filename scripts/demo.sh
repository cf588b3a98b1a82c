#!/usr/bin/env bash
# Builds what is missing, starts the simulation stand-in and a team of players (two with
# --teams 2), runs a short match in lockstep, stops everything, prints a table per player and
# draws the field with the players' true positions and their own beliefs as an SVG file, and
# writes the replay page of the whole match (scripts/replay.py) beside it.
# Kick-off comes after 6 s, so that every field player has beamed to its place first (they
# wait 4 s), and the match then runs on in play, where the players search for the ball.
#   scripts/demo.sh [--teams 1|2] [--seconds WALL_SECONDS] [--duration SIM_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

teams=1
wall=20
duration=9
while [ $# -gt 0 ]; do
  case "$1" in
    --teams) teams="$2"; shift 2 ;;
    --seconds) wall="$2"; shift 2 ;;
    --duration) duration="$2"; shift 2 ;;
    *) echo "usage: scripts/demo.sh [--teams 1|2] [--seconds N] [--duration N]" >&2; exit 2 ;;
  esac
done
case "$teams" in 1|2) ;; *) echo "demo: --teams is 1 or 2" >&2; exit 2 ;; esac

scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tarnvik_sim tarnvik_player >/dev/null

out=$(mktemp -d /tmp/tarnvik-demo-XXXXXX)
players=$((11 * teams))
pids=()
sim_pid=""

# Every process started here is ended here, by its own id, whatever happens.
cleanup() {
  for pid in "${pids[@]}" $sim_pid; do
    kill -TERM "$pid" 2>/dev/null || true
  done
  sleep 0.2
  for pid in "${pids[@]}" $sim_pid; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

build/tools/sim/tarnvik_sim -p 0 --port-file "$out/port" --sync --sync-players "$players" --field 30x20 \
  --kickoff-at 6 --duration "$duration" --truth "$out/truth.jsonl" >"$out/sim.out" 2>"$out/sim.err" &
sim_pid=$!
for _ in $(seq 100); do
  [ -s "$out/port" ] && break
  sleep 0.05
done
port=$(cat "$out/port" 2>/dev/null || true)
if [ -z "$port" ]; then
  echo "demo: the stand-in did not start (see $out/sim.err)" >&2
  exit 1
fi
echo "stand-in on port $port, $players players, logs in $out"

team_name() { if [ "$1" = 1 ]; then echo Solvane; else echo Rivals; fi; }
for t in $(seq "$teams"); do
  team=$(team_name "$t")
  for n in $(seq 11); do
    # Level 2 logs every message, level 4 the player's picture of the world after each cycle.
    build/src/Agent/tarnvik_player -h 127.0.0.1 -p "$port" -t "$team" -n "$n" \
      -l 2 -l 4 -o "$out/player-$team-$n.log" >"$out/player-$team-$n.out" 2>&1 &
    pids+=($!)
  done
done

# The match ends when the stand-in reaches its duration, or after the wall-clock limit.
for _ in $(seq $((wall * 20))); do
  kill -0 "$sim_pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$sim_pid" 2>/dev/null; then
  kill -TERM "$sim_pid"
fi
wait "$sim_pid" 2>/dev/null || true
sim_pid=""
# The stand-in has closed every connection: the players end by themselves.
for _ in $(seq 60); do
  alive=0
  for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
  [ "$alive" = 0 ] && break
  sleep 0.05
done
cleanup
pids=()
trap - EXIT

teams_list=Solvane
[ "$teams" = 2 ] && teams_list="Solvane Rivals"
scripts/match-report.sh "$out/truth.jsonl" --logs "$out" --teams "$teams_list" --svg "$out/field.svg"
# The whole match to watch in a browser, beside the drawing.
python3 scripts/replay.py "$out/truth.jsonl" --logs "$out" --field 30x20 -o "$out/replay.html"
