#!/usr/bin/env bash
# Measures getting up on the real simulation server: one server in lockstep, one player thrown
# over again and again, the monitor's truth as the judge.
#   scripts/getup-trial.sh SIDE TRIES [own|part] [MODE] [SEED]
# SIDE back, front, left or right; own plays our own get-ups, part (the default) the tables
# every player has played; MODE sync (the default) or sync-fast; SEED varies places, headings
# and throws (default 1). Prints one line per try (fell_at recognised_at stood_at, seconds after
# the throw began; the side the torso lay on; success: known within 0.5 s and standing within
# 4 s, for 3 s) and a total. Builds getup_trial in build/ when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
side=${1:?usage: scripts/getup-trial.sh SIDE TRIES [own|part] [MODE] [SEED]}
tries=${2:?usage: scripts/getup-trial.sh SIDE TRIES [own|part] [MODE] [SEED]}
motions=${3:-part}
mode=${4:-sync}
seed=${5:-1}
build=${TARNVIK_BUILD:-$root/build}

if [ ! -x "$build/tools/getup_trial/getup_trial" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
  cmake --build "$build" --target getup_trial -j 2 >/dev/null
fi

# Two ports nobody listens on, chosen by the system.
read -r agent_port monitor_port < <(python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])')

server_pid=$("$root/scripts/real-server.sh" start "$mode" "$agent_port" "$monitor_port" 2>/dev/null | tail -n 1)
stop() { CLEAN_RUNDIR=1 "$root/scripts/real-server.sh" stop "$server_pid" >/dev/null 2>&1 || true; }
trap stop EXIT

echo "# $side, $motions get-ups, $tries tries, server $mode, seed $seed"
"$build/tools/getup_trial/getup_trial" "$agent_port" "$monitor_port" "$side" "$tries" "$motions" "$seed" ${GETUP_TRACE:+"$GETUP_TRACE"}
