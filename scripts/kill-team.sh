#!/usr/bin/env bash
# Ends the players that scripts/start-team.sh started, by their recorded process ids only,
# and reports what it ended.
#   scripts/kill-team.sh [TEAM]     (default: Solvane; TARNVIK_TEAM_DIR as for start-team)
set -euo pipefail

team=${1:-Solvane}
case "$team" in '' | *[!A-Za-z0-9_-]*)
  echo "kill-team: team names are letters, digits, '_' and '-': $team" >&2; exit 2 ;;
esac
dir=${TARNVIK_TEAM_DIR:-/tmp/tarnvik-team-$team}
pidfile="$dir/$team.pids"
if [ ! -s "$pidfile" ]; then
  echo "kill-team: no running team $team recorded in $pidfile"
  exit 0
fi

# An id is only ours while it still runs the program we started; ids get reused.
ours() { [ "$(readlink -f "/proc/$1/exe" 2>/dev/null)" = "$2" ]; }

ended=0
while read -r pid n program; do
  if ! ours "$pid" "$program"; then
    echo "player $n (process $pid) had already ended"
    continue
  fi
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 40); do
    ours "$pid" "$program" || break
    sleep 0.05
  done
  if ours "$pid" "$program"; then
    kill -KILL "$pid" 2>/dev/null || true
    echo "player $n (process $pid) killed"
  else
    echo "player $n (process $pid) ended"
  fi
  ended=$((ended + 1))
done <"$pidfile"
rm -f "$pidfile"
echo "team $team: $ended players ended; logs stay in $dir"
