#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays a short match with the installed programs,
# started from another working folder: the player must find its settings, formations and
# robot model below the installed data folder and keep its learning state in the user's
# state folder.
#   install-test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d /tmp/tarnvik-install-test-XXXXXX)
source "$(dirname "$0")/stand-in.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/tarnvik_player bin/rsg_inspect bin/tarnvik_sim bin/tarnvik-start-team \
  bin/tarnvik-kill-team share/tarnvik/bin/conf/agent.conf share/tarnvik/bin/conf/formations.conf \
  share/tarnvik/bin/rsg/agent/nao/nao.rsg; do
  [ -e "$prefix/$f" ] || fail "$f not installed"
done

mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
start_stand_in "$prefix/bin/tarnvik_sim" --field 30x20 --sync --duration 2

HOME="$work/home" XDG_STATE_HOME="" timeout 30 "$prefix/bin/tarnvik_player" -p "$port" -n 3 \
  >"$work/player.out" 2>"$work/player.err" || fail "player failed: $(cat "$work/player.err")"
grep -qx '#3 out.' "$work/player.out" || fail "no farewell: $(cat "$work/player.out")"
[ ! -s "$work/player.err" ] || fail "player complained: $(cat "$work/player.err")"
[ -s "$work/home/.local/state/tarnvik/1.txt" ] || fail "no learning state in the user's folder"
[ ! -e "$prefix/share/tarnvik/bin/learning" ] || fail "learning state written into the data"
echo "installed programs play from any folder"
