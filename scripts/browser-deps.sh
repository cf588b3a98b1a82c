#!/usr/bin/env bash
# Installs Debian's Chromium for the replay page's browser test, when it is missing. Where it
# cannot be installed, says so in one line and exits with 1; the test is then skipped.
set -uo pipefail
command -v chromium >/dev/null 2>&1 && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
log=$(mktemp)
if { $SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y chromium; } \
  >"$log" 2>&1 && command -v chromium >/dev/null 2>&1; then
  rm -f "$log"
  exit 0
fi
echo "== replay browser test skipped: Chromium could not be installed ($(tail -n 1 "$log"))"
rm -f "$log"
exit 1
