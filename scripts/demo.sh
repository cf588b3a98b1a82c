#!/usr/bin/env bash
# Builds what is missing, starts the simulation stand-in and a team of players (two with
# --teams 2), runs a short match in lockstep, stops everything, prints a table per player and
# draws the field with the players' true positions as an SVG file.
#   scripts/demo.sh [--teams 1|2] [--seconds WALL_SECONDS] [--duration SIM_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

teams=1
wall=5
duration=10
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

build/tools/sim/tarnvik_sim -p 0 --port-file "$out/port" --sync --sync-players "$players" \
  --duration "$duration" --truth "$out/truth.jsonl" >"$out/sim.out" 2>"$out/sim.err" &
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
  for n in $(seq 11); do
    build/src/Agent/tarnvik_player -h 127.0.0.1 -p "$port" -t "$(team_name "$t")" -n "$n" \
      >"$out/player-$t-$n.log" 2>&1 &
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

last=$(tail -n 1 "$out/truth.jsonl" 2>/dev/null || true)
# side unum field-x field-y own-x own-y of every player on the field at the end
positions=$(printf '%s\n' "$last" | grep -o '"side":"[a-z]*","unum":[0-9]*,"torso":\[[^]]*\]' |
  sed 's/"side":"\([a-z]*\)","unum":\([0-9]*\),"torso":\[\([^,]*\),\([^,]*\),.*/\1 \2 \3 \4/' || true)

# A player reports its belief as a log line "... belief X Y" (its own team's view).
belief_of() { grep -o 'belief [-0-9.]* [-0-9.]*' "$1" 2>/dev/null | tail -n 1 | cut -d' ' -f2- || true; }

printf '\n%-6s %-6s %-20s %-20s %s\n' number side "true position" belief error
for t in $(seq "$teams"); do
  side=left; [ "$t" = 2 ] && side=right
  for n in $(seq 11); do
    row=$(printf '%s\n' "$positions" | awk -v s="$side" -v n="$n" '$1 == s && $2 == n')
    if [ -z "$row" ]; then
      printf '%-6s %-6s %s\n' "$n" "$side" "not joined"
      continue
    fi
    # The table speaks the player's own view: the right team sees the field turned.
    own=$(printf '%s\n' "$row" | awk '{ x = $3; y = $4; if ($1 == "right") { x = -x; y = -y }
      printf "%.2f %.2f", x, y }')
    belief=$(belief_of "$out/player-$t-$n.log")
    if [ -z "$belief" ]; then
      printf '%-6s %-6s %-20s %-20s %s\n' "$n" "$side" "($own)" "-" "-"
    else
      err=$(awk -v a="$own" -v b="$belief" 'BEGIN { split(a, p, " "); split(b, q, " ");
        printf "%.2f", sqrt((p[1] - q[1]) ^ 2 + (p[2] - q[2]) ^ 2) }')
      printf '%-6s %-6s %-20s %-20s %s\n' "$n" "$side" "($own)" "($belief)" "$err"
    fi
  done
done

svg="$out/field.svg"
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="800" height="560" viewBox="-10.5 -7.5 21 15">'
  echo '<rect x="-10.5" y="-7.5" width="21" height="15" fill="#2e7d32"/>'
  echo '<g fill="none" stroke="white" stroke-width="0.05">'
  echo '<rect x="-9" y="-6" width="18" height="12"/><line x1="0" y1="-6" x2="0" y2="6"/>'
  echo '<circle cx="0" cy="0" r="1.8"/><rect x="-9.6" y="-1.05" width="0.6" height="2.1"/>'
  echo '<rect x="9" y="-1.05" width="0.6" height="2.1"/></g>'
  # SVG's y axis points down: the field's y is drawn negated.
  printf '%s\n' "$last" | grep -o '"ball":\[[^]]*\]' |
    sed 's/"ball":\[\([^,]*\),\([^,]*\),.*/\1 \2/' |
    awk '{ printf "<circle cx=\"%s\" cy=\"%s\" r=\"0.15\" fill=\"white\"/>\n", $1, -$2 }' || true
  printf '%s\n' "$positions" | awk 'NF == 4 {
    colour = ($1 == "left") ? "#1565c0" : "#c62828"
    printf "<circle cx=\"%s\" cy=\"%s\" r=\"0.3\" fill=\"%s\"/>\n", $3, -$4, colour
    printf "<text x=\"%s\" y=\"%s\" font-size=\"0.35\" text-anchor=\"middle\" fill=\"white\">%s</text>\n", $3, -$4 + 0.12, $2 }' || true
  echo '</svg>'
} >"$svg"
joined=$(printf '%s\n' "$positions" | grep -c . || true)
echo
echo "$joined of $players players joined; field drawing: $svg"
