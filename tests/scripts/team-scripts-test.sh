#!/usr/bin/env bash
# Two whole teams against the stand-in, started into one folder: start-team starts eleven
# players of each, one after the other with the default robot types, and they all join;
# kill-team ends exactly those of its team, leaving nothing running.
#   team-scripts-test.sh PLAYER SIM
set -euo pipefail
player=$1
sim=$2
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d /tmp/tarnvik-team-test-XXXXXX)
source "$root/tests/scripts/stand-in.sh"
start_stand_in "$sim" --field 30x20 --truth "$work/truth.jsonl"

export TARNVIK_PLAYER=$player TARNVIK_TEAM_DIR="$work/team"
for team in Testers Rivals; do
  "$root/scripts/start-team.sh" 127.0.0.1 "$port" "$team" >"$work/start-$team.out"
  grep -q "logs: $work/team/player-$team-N.log" "$work/start-$team.out" ||
    fail "start-team names no logs: $(cat "$work/start-$team.out")"
  grep -q "robot types by shirt number: 1:0 2:0 3:1 4:1 5:2 6:2 7:3 8:3 9:4 10:0 11:1" \
    "$work/start-$team.out" || fail "no robot types: $(cat "$work/start-$team.out")"
  [ "$(wc -l <"$work/team/$team.pids")" = 11 ] || fail "not eleven process ids recorded"
done
"$root/scripts/start-team.sh" 127.0.0.1 "$port" Testers >/dev/null 2>"$work/again.err" &&
  fail "a running team started again"
grep -q "team Testers is still running" "$work/again.err" || fail "$(cat "$work/again.err")"
TARNVIK_TEAM_TYPES="0 0 0 0 0 0 0 0 1 1 1" TARNVIK_PLAYER=/bin/true "$root/scripts/start-team.sh" 127.0.0.1 "$port" \
  Third 2>"$work/illegal.err" >/dev/null || true
grep -q "the server will refuse players of this mix: more than 7 robots of type 0" \
  "$work/illegal.err" || fail "an illegal mix is not named: $(cat "$work/illegal.err")"
"$root/scripts/kill-team.sh" Third >/dev/null

# Every player joins: the stand-in's truth lists eleven of each team, each with its type.
joined=0
for _ in $(seq 200); do
  joined=$({ tail -n 1 "$work/truth.jsonl" 2>/dev/null || true; } |
    { grep -o '"team":"[A-Za-z]*","side":"[a-z]*","unum":[0-9]*' || true; } | sort -u | wc -l)
  [ "$joined" = 22 ] && break
  sleep 0.05
done
[ "$joined" = 22 ] || fail "only $joined players joined"
grep -q 'Agent joined team Testers as number 9' "$work/team/player-Testers-9.log" ||
  fail "player 9 logs no number"

for team in Testers Rivals; do
  pids=$(cut -d' ' -f1 "$work/team/$team.pids")
  "$root/scripts/kill-team.sh" "$team" >"$work/kill.out"
  grep -q "team $team: 11 players ended" "$work/kill.out" || fail "$(cat "$work/kill.out")"
  for pid in $pids; do
    for _ in $(seq 40); do
      [ -e "/proc/$pid/exe" ] && [ -n "$(readlink "/proc/$pid/exe" 2>/dev/null)" ] || break
      sleep 0.05
    done
    [ -n "$(readlink "/proc/$pid/exe" 2>/dev/null)" ] && fail "player process $pid still runs"
  done
  [ ! -e "$work/team/$team.pids" ] || fail "the process-id file is left behind"
done
echo "team scripts: 22 joined, 22 ended, nothing left running"
