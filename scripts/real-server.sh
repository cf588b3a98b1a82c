#!/usr/bin/env bash
# The real simulation server as a peer of the player and of the tests.
#   scripts/real-server.sh install                          install it, print its folder
#   scripts/real-server.sh installed                        exit 0 when it is installed
#   scripts/real-server.sh start MODE AGENT_PORT MONITOR_PORT
#                                    MODE normal, sync or sync-fast; prints its process id last
#   scripts/real-server.sh stop PID                         stop the server of that process id
# The server is installed from the server's own distribution folder: $TARNVIK_SIMSERVER, or
# the simserver folder beside this checkout's parent when there is one. Without either, install
# the simulation server (rcssserver3d) the way its own project describes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dist=${TARNVIK_SIMSERVER:-$here/../shared/simserver}
prefix=/opt/simserver3d

usage() {
  echo "usage: scripts/real-server.sh install | installed | start MODE AGENT_PORT MONITOR_PORT | stop PID" >&2
  exit 2
}

installed() { [ -x "$prefix/start-server.sh" ] && [ -x "$prefix/install/bin/rcssserver3d" ]; }

case "${1:-}" in
  install)
    if [ ! -x "$dist/install.sh" ]; then
      installed && { echo "$prefix"; exit 0; }
      echo "real-server: no server distribution in $dist; install rcssserver3d as its project" \
        "describes, or set TARNVIK_SIMSERVER to a folder with its install.sh" >&2
      exit 1
    fi
    bash "$dist/install.sh"
    ;;
  installed)
    installed
    ;;
  start)
    [ $# -eq 4 ] || usage
    installed || { echo "real-server: not installed (scripts/real-server.sh install)" >&2; exit 1; }
    exec bash "$prefix/start-server.sh" "$2" "$3" "$4"
    ;;
  stop)
    [ $# -eq 2 ] || usage
    installed || { echo "real-server: not installed" >&2; exit 1; }
    CLEAN_RUNDIR=${CLEAN_RUNDIR:-1} exec bash "$prefix/stop-server.sh" "$2"
    ;;
  *) usage ;;
esac
