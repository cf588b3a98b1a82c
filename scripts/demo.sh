#!/usr/bin/env bash
# Builds what is missing, starts the simulation stand-in and a team of players (two with
# --teams 2), runs a short match in lockstep, stops everything, prints a table per player and
# draws the field with the players' true positions and their own beliefs as an SVG file.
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

build/tools/sim/tarnvik_sim -p 0 --port-file "$out/port" --sync --sync-players "$players" \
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
  for n in $(seq 11); do
    # Level 2 logs every message, level 4 the player's picture of the world after each cycle.
    build/src/Agent/tarnvik_player -h 127.0.0.1 -p "$port" -t "$(team_name "$t")" -n "$n" \
      -l 2 -l 4 -o "$out/player-$t-$n.log" >"$out/player-$t-$n.out" 2>&1 &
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

# A player's belief of its own place: the last "(agent (pos (x y z)) ...)" line of its dump.
belief_of() {
  grep -o '^(agent (pos ([-0-9.]* [-0-9.]*' "$1" 2>/dev/null | tail -n 1 |
    sed 's/(agent (pos (//' || true
}
# What a player did, from the messages it sent: joined (its farewell), beamed, searched.
did() { grep -q "$2" "$1" 2>/dev/null && echo yes || echo no; }

beliefs=""
printf '\n%-6s %-6s %-16s %-16s %-6s %-6s %-6s %s\n' number side "true place" belief error \
  joined beamed searching
# The stand-in gives the sides in the order the players arrive: ask its truth which is whose.
side_of() {
  printf '%s\n' "$last" | grep -o "\"team\":\"$1\",\"side\":\"[a-z]*\"" | head -n 1 |
    sed 's/.*"side":"\([a-z]*\)"/\1/' || true
}
for t in $(seq "$teams"); do
  side=$(side_of "$(team_name "$t")")
  [ -n "$side" ] || { side=left; [ "$t" = 2 ] && side=right; }
  for n in $(seq 11); do
    log="$out/player-$t-$n.log"
    joined=no
    beamed=$(did "$log" 'Agent: "(beam ')
    searching=$(did "$log" 'Agent: "(he1 [-0-9.]*)(he2 ')
    row=$(printf '%s\n' "$positions" | awk -v s="$side" -v n="$n" '$1 == s && $2 == n')
    if [ -z "$row" ]; then
      printf '%-6s %-6s %-16s %-16s %-6s %-6s %-6s %s\n' "$n" "$side" - - - "$joined" \
        "$beamed" "$searching"
      continue
    fi
    joined=yes
    # The table speaks the player's own view: the right team sees the field turned.
    own=$(printf '%s\n' "$row" | awk '{ x = $3; y = $4; if ($1 == "right") { x = -x; y = -y }
      printf "%.2f %.2f", x, y }')
    belief=$(belief_of "$log")
    err=-
    if [ -n "$belief" ]; then
      err=$(awk -v a="$own" -v b="$belief" 'BEGIN { split(a, p, " "); split(b, q, " ");
        printf "%.3f", sqrt((p[1] - q[1]) ^ 2 + (p[2] - q[2]) ^ 2) }')
      # Back in the field's frame for the drawing.
      beliefs+=$(printf '%s\n' "$row $belief" | awk '{ x = $5; y = $6
        if ($1 == "right") { x = -x; y = -y } printf "%s %s %s %s %s %s", $1, $2, $3, $4, x, y }')$'\n'
    fi
    printf '%-6s %-6s %-16s %-16s %-6s %-6s %-6s %s\n' "$n" "$side" "($own)" "(${belief:--})" \
      "$err" "$joined" "$beamed" "$searching"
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
  # Each player's belief of its place, joined to its true place by a line.
  printf '%s' "$beliefs" | awk 'NF == 6 {
    printf "<line x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\" stroke=\"yellow\" stroke-width=\"0.06\"/>\n", $3, -$4, $5, -$6
    printf "<circle cx=\"%s\" cy=\"%s\" r=\"0.12\" fill=\"yellow\"/>\n", $5, -$6 }' || true
  printf '%s\n' "$positions" | awk 'NF == 4 {
    colour = ($1 == "left") ? "#1565c0" : "#c62828"
    printf "<circle cx=\"%s\" cy=\"%s\" r=\"0.3\" fill=\"%s\"/>\n", $3, -$4, colour
    printf "<text x=\"%s\" y=\"%s\" font-size=\"0.35\" text-anchor=\"middle\" fill=\"white\">%s</text>\n", $3, -$4 + 0.12, $2 }' || true
  echo '</svg>'
} >"$svg"
joined=$(printf '%s\n' "$positions" | grep -c . || true)
ended=$(grep -l 'out\.$' "$out"/player-*.out 2>/dev/null | wc -l)
echo
echo "$joined of $players players joined, $ended ended with their farewell"
echo "field drawing: $svg (yellow: each player's belief of its place)"
