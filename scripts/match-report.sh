#!/usr/bin/env bash
# The table and field drawing of a match from its truth file: the stand-in's (--truth) or the
# match recorder's (tarnvik_recorder -o). For each player of the last frame: its true place,
# its own belief of it (the last world-model dump in its log, log level 4) and the distance
# between them, and whether it joined, beamed and searched (its log at level 2).
#   scripts/match-report.sh TRUTH [--logs DIR] [--teams "A B"] [--field LENGTHxWIDTH] [--svg FILE]
# Logs are DIR/player-TEAM-N.log. Without --teams, the teams of the last frame; players of
# those teams that are not in it are listed as not joined. The field defaults to the size the
# truth's ball and robots fit in: 18 x 12, or 30 x 20 beyond it.
set -euo pipefail

truth=${1:-}
[ -n "$truth" ] && [ -r "$truth" ] || {
  echo "usage: scripts/match-report.sh TRUTH [--logs DIR] [--teams \"A B\"] [--field LxW] [--svg FILE]" >&2
  exit 2
}
shift
logs=""
teams_list=""
field=""
svg=""
while [ $# -gt 0 ]; do
  case "$1" in
    --logs) logs="$2"; shift 2 ;;
    --teams) teams_list="$2"; shift 2 ;;
    --field) field="$2"; shift 2 ;;
    --svg) svg="$2"; shift 2 ;;
    *) echo "match-report: unknown option $1" >&2; exit 2 ;;
  esac
done

last=$(tail -n 1 "$truth" 2>/dev/null || true)
# side unum field-x field-y of every player on the field at the end
positions=$(printf '%s\n' "$last" | grep -o '"side":"[a-z]*","unum":[0-9]*,"torso":\[[^]]*\]' |
  sed 's/"side":"\([a-z]*\)","unum":\([0-9]*\),"torso":\[\([^,]*\),\([^,]*\),.*/\1 \2 \3 \4/' || true)
if [ -z "$teams_list" ]; then
  teams_list=$(printf '%s\n' "$last" | grep -o '"team":"[^"]*"' | sed 's/"team":"\(.*\)"/\1/' |
    awk '!seen[$0]++' | tr '\n' ' ')
fi
ball=$(printf '%s\n' "$last" | grep -o '"ball":\[[^]]*\]' |
  sed 's/"ball":\[\([^,]*\),\([^,]*\),.*/\1 \2/' || true)
if [ -z "$field" ]; then
  field=$(printf '%s\n%s\n' "$positions" "- - $ball" | awk 'BEGIN { f = "18x12" }
    NF == 4 && ($3 > 9.7 || $3 < -9.7 || $4 > 6.5 || $4 < -6.5) { f = "30x20" } END { print f }')
fi
length=${field%x*}
width=${field#*x}

# A player's belief of its own place: the last "(agent (pos (x y z)) ...)" line of its dump.
belief_of() {
  grep -o '^(agent (pos ([-0-9.]* [-0-9.]*' "$1" 2>/dev/null | tail -n 1 |
    sed 's/(agent (pos (//' || true
}
# What a player did, from the messages it sent: beamed, searched.
did() { grep -q "$2" "$1" 2>/dev/null && echo yes || echo no; }
side_of() {
  printf '%s\n' "$last" | grep -o "\"team\":\"$1\",\"side\":\"[a-z]*\"" | head -n 1 |
    sed 's/.*"side":"\([a-z]*\)"/\1/' || true
}

beliefs=""
players=0
printf '\n%-8s %-6s %-6s %-16s %-16s %-6s %-6s %-6s %s\n' team number side "true place" belief \
  error joined beamed searching
t=0
for team in $teams_list; do
  t=$((t + 1))
  side=$(side_of "$team")
  [ -n "$side" ] || { side=left; [ "$t" = 2 ] && side=right; }
  for n in $(seq 11); do
    players=$((players + 1))
    log="${logs:-/nonexistent}/player-$team-$n.log"
    beamed=$(did "$log" 'Agent: "(beam ')
    searching=$(did "$log" 'Agent: "(he1 [-0-9.]*)(he2 ')
    row=$(printf '%s\n' "$positions" | awk -v s="$side" -v n="$n" '$1 == s && $2 == n')
    if [ -z "$row" ]; then
      printf '%-8s %-6s %-6s %-16s %-16s %-6s %-6s %-6s %s\n' "$team" "$n" "$side" - - - no \
        "$beamed" "$searching"
      continue
    fi
    # The table speaks the player's own view, where the right team sees the field turned; a
    # player localises in the field's frame, as the landmarks are named by the field.
    turn='{ x = $3; y = $4; if ($1 == "right") { x = -x; y = -y } printf "%.2f %.2f", x, y }'
    own=$(printf '%s\n' "$row" | awk "$turn")
    belief=$(belief_of "$log")
    err=-
    if [ -n "$belief" ]; then
      err=$(awk -v a="$row" -v b="$belief" 'BEGIN { split(a, p, " "); split(b, q, " ");
        printf "%.3f", sqrt((p[3] - q[1]) ^ 2 + (p[4] - q[2]) ^ 2) }')
      beliefs+="$row $belief"$'\n'
      belief=$(printf '%s\n' "$side - $belief" | awk "$turn")
    fi
    printf '%-8s %-6s %-6s %-16s %-16s %-6s %-6s %-6s %s\n' "$team" "$n" "$side" "($own)" \
      "(${belief:--})" "$err" yes "$beamed" "$searching"
  done
done

if [ -n "$svg" ]; then
  {
    awk -v l="$length" -v w="$width" 'BEGIN {
      hl = l / 2; hw = w / 2; m = 1.5
      printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"%d\" viewBox=\"%g %g %g %g\">\n", 800 * (w + 2 * m) / (l + 2 * m), -hl - m, -hw - m, l + 2 * m, w + 2 * m
      printf "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"#2e7d32\"/>\n", -hl - m, -hw - m, l + 2 * m, w + 2 * m
      print "<g fill=\"none\" stroke=\"white\" stroke-width=\"0.05\">"
      printf "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"/><line x1=\"0\" y1=\"%g\" x2=\"0\" y2=\"%g\"/>\n", -hl, -hw, l, w, -hw, hw
      printf "<circle cx=\"0\" cy=\"0\" r=\"%g\"/><rect x=\"%g\" y=\"-1.05\" width=\"0.6\" height=\"2.1\"/>\n", (l > 20 ? 2 : 1.8), -hl - 0.6
      printf "<rect x=\"%g\" y=\"-1.05\" width=\"0.6\" height=\"2.1\"/></g>\n", hl }'
    # SVG's y axis points down: the field's y is drawn negated.
    printf '%s\n' "$ball" | awk 'NF == 2 { printf "<circle cx=\"%s\" cy=\"%s\" r=\"0.15\" fill=\"white\"/>\n", $1, -$2 }' || true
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
fi
joined=$(printf '%s\n' "$positions" | grep -c . || true)
ended=0
[ -n "$logs" ] && ended=$(grep -l 'out\.$' "$logs"/player-*.out 2>/dev/null | wc -l || true)
echo
echo "$joined of $players players joined, $ended ended with their farewell"
[ -z "$svg" ] || echo "field drawing: $svg (yellow: each player's belief of its place)"
