#!/usr/bin/env bash
# A whole team against the stand-in: start-team starts eleven players that all join, and
# kill-team ends exactly those, leaving nothing running.
#   team-scripts-test.sh PLAYER SIM
set -euo pipefail
player=$1
sim=$2
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d /tmp/tarnvik-team-test-XXXXXX)
source "$root/tests/scripts/stand-in.sh"
start_stand_in "$sim" --field 30x20 --truth "$work/truth.jsonl"

export TARNVIK_PLAYER=$player TARNVIK_TEAM_DIR="$work/team"
"$root/scripts/start-team.sh" 127.0.0.1 "$port" Testers >"$work/start.out"
grep -q "logs: $work/team/player-N.log" "$work/start.out" || fail "start-team names no logs"
[ "$(wc -l <"$work/team/pids")" = 11 ] || fail "not eleven process ids recorded"
pids=$(cut -d' ' -f1 "$work/team/pids")

# Every player joins: the stand-in's truth lists eleven of them.
joined=0
for _ in $(seq 200); do
  joined=$({ tail -n 1 "$work/truth.jsonl" 2>/dev/null || true; } |
    { grep -o '"unum":[0-9]*' || true; } | sort -u | wc -l)
  [ "$joined" = 11 ] && break
  sleep 0.05
done
[ "$joined" = 11 ] || fail "only $joined players joined"

"$root/scripts/kill-team.sh" Testers >"$work/kill.out"
grep -q "team Testers: 11 players ended" "$work/kill.out" || fail "$(cat "$work/kill.out")"
for pid in $pids; do
  for _ in $(seq 40); do
    [ -e "/proc/$pid/exe" ] && [ -n "$(readlink "/proc/$pid/exe" 2>/dev/null)" ] || break
    sleep 0.05
  done
  [ -n "$(readlink "/proc/$pid/exe" 2>/dev/null)" ] && fail "player process $pid still runs"
done
[ ! -e "$work/team/pids" ] || fail "the process-id file is left behind"
echo "team scripts: 11 joined, 11 ended, nothing left running"
