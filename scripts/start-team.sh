#!/usr/bin/env bash
# Starts a whole team: players 1 ... 11, the goalkeeper first, each in the background with a
# log file of its own, and records their process ids for scripts/kill-team.sh.
#   scripts/start-team.sh [HOST [PORT [TEAM]]]     (defaults: 127.0.0.1 3100 Solvane)
# Installed, it is tarnvik-start-team and starts the installed player.
# TARNVIK_PLAYER names another player program; TARNVIK_TEAM_DIR another folder for the logs
# and the process-id file (default: /tmp/tarnvik-team-TEAM).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

host=${1:-127.0.0.1}
port=${2:-3100}
team=${3:-Solvane}
case "$port" in '' | *[!0-9]*) echo "start-team: port must be a number: $port" >&2; exit 2 ;; esac
case "$team" in '' | *[!A-Za-z0-9_-]*)
  echo "start-team: team names are letters, digits, '_' and '-': $team" >&2; exit 2 ;;
esac

# The player installed beside this script, else the one of this checkout (built when needed).
player=${TARNVIK_PLAYER:-}
if [ -z "$player" ] && [ -x "$here/tarnvik_player" ]; then
  player="$here/tarnvik_player"
elif [ -z "$player" ]; then
  (cd "$here/.." && scripts/deps.sh &&
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build build -j "$(nproc)" --target tarnvik_player >/dev/null)
  player="$here/../build/src/Agent/tarnvik_player"
fi

dir=${TARNVIK_TEAM_DIR:-/tmp/tarnvik-team-$team}
mkdir -p "$dir"
pidfile="$dir/pids"
if [ -s "$pidfile" ]; then
  for pid in $(cut -d' ' -f1 "$pidfile"); do
    if kill -0 "$pid" 2>/dev/null; then
      echo "start-team: team $team is still running (see $pidfile); end it with scripts/kill-team.sh" >&2
      exit 1
    fi
  done
fi
: >"$pidfile"
for n in $(seq 11); do
  "$player" -h "$host" -p "$port" -t "$team" -n "$n" >"$dir/player-$n.log" 2>&1 &
  # The id, the number and the program: kill-team checks that the id still runs this program.
  echo "$! $n $(readlink -f "$player")" >>"$pidfile"
done
echo "team $team: 11 players started against $host:$port"
echo "logs: $dir/player-N.log; process ids: $pidfile"
