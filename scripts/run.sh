#!/usr/bin/env bash
# Builds the player and runs it; arguments go to the player, for example
#   scripts/run.sh -h 127.0.0.1 -p 3100 -t Solvane -n 2
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tarnvik_player
exec build/src/Agent/tarnvik_player "$@"
