#!/usr/bin/env bash
# Starts a whole team: players 1 ... 11, the goalkeeper first, one after the other, each in the
# background with a log file of its own, and records their process ids for scripts/kill-team.sh.
#   scripts/start-team.sh [HOST [PORT [TEAM [PLAYER_OPTION ...]]]]
#                                               (defaults: 127.0.0.1 3100 Solvane)
# Further arguments go to every player, for example -sync yes for a server in sync mode.
# Each shirt number plays a robot type (TYPES below, or TARNVIK_TEAM_TYPES); the default mix
# keeps the server's rules: at most 7 robots of one type, at least 3 types, at most 9 robots
# within any two types.
# A player is started once the one before has its number, or after a wait of WAIT seconds:
# the server builds every new robot at the same place, and bodies built at once tangle.
# Installed, it is tarnvik-start-team and starts the installed player.
# TARNVIK_PLAYER names another player program; TARNVIK_TEAM_DIR another folder for the logs
# and the process-id files (default: /tmp/tarnvik-team-TEAM).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Robot type of shirt numbers 1 ... 11.
TYPES=${TARNVIK_TEAM_TYPES:-"0 0 1 1 2 2 3 3 4 0 1"}
WAIT=${TARNVIK_JOIN_WAIT:-5}

host=${1:-127.0.0.1}
port=${2:-3100}
team=${3:-Solvane}
shift $(($# < 3 ? $# : 3))
case "$port" in '' | *[!0-9]*) echo "start-team: port must be a number: $port" >&2; exit 2 ;; esac
case "$team" in '' | *[!A-Za-z0-9_-]*)
  echo "start-team: team names are letters, digits, '_' and '-': $team" >&2; exit 2 ;;
esac
read -r -a types <<<"$TYPES"
[ "${#types[@]}" = 11 ] || { echo "start-team: 11 robot types, one a shirt number: $TYPES" >&2; exit 2; }
for t in "${types[@]}"; do
  case "$t" in [0-4]) ;; *) echo "start-team: robot types are 0 to 4: $TYPES" >&2; exit 2 ;; esac
done
# The server refuses players beyond its rules; say so before it does.
problem=$(printf '%s\n' "${types[@]}" | sort | uniq -c | awk '
  { count[$2] = $1; kinds++ }
  END {
    for (a in count) {
      if (count[a] > 7) print "more than 7 robots of type " a
      for (b in count) if (a < b && count[a] + count[b] > 9) print "more than 9 robots of types " a " and " b
    }
    if (kinds < 3) print "fewer than 3 types"
  }')
[ -z "$problem" ] || echo "start-team: the server will refuse players of this mix: $problem" >&2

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
# One process-id file a team, so that teams started into one folder keep apart.
pidfile="$dir/$team.pids"
if [ -s "$pidfile" ]; then
  for pid in $(cut -d' ' -f1 "$pidfile"); do
    if kill -0 "$pid" 2>/dev/null; then
      echo "start-team: team $team is still running (see $pidfile); end it with scripts/kill-team.sh" >&2
      exit 1
    fi
  done
fi
: >"$pidfile"
mix=""
for n in $(seq 11); do
  type=${types[$((n - 1))]}
  log="$dir/player-$team-$n.log"
  "$player" -h "$host" -p "$port" -t "$team" -n "$n" -robottype "$type" -l 6 "$@" >"$log" 2>&1 &
  pid=$!
  # The id, the number and the program: kill-team checks that the id still runs this program.
  echo "$pid $n $(readlink -f "$player")" >>"$pidfile"
  mix="$mix $n:$type"
  for _ in $(seq $((WAIT * 20))); do
    grep -q "Agent joined team" "$log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
done
echo "team $team: 11 players started against $host:$port"
echo "robot types by shirt number:$mix"
echo "logs: $dir/player-$team-N.log; process ids: $pidfile"
