#!/usr/bin/env bash
# The match report of a real-server match: the recorder's truth of the recorded stream, with a
# player log of our own, gives the table and a drawing of the 30 x 20 field.
#   match-report-test.sh RECORDER
set -euo pipefail
recorder=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d /tmp/tarnvik-report-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "match-report-test: $*" >&2; exit 1; }

"$recorder" --replay "$root/tests/tools/recorder/monitor-stream.txt" -o "$work/truth.jsonl"
printf 'Agent: "(beam -8.40 0.00 0.00)"\n(agent (pos (-8.30 0.10 0.55)) (rot 0))\n' \
  >"$work/player-Alpha-1.log"
"$root/scripts/match-report.sh" "$work/truth.jsonl" --logs "$work" --svg "$work/field.svg" \
  >"$work/report.txt"
# Both keepers, each in its own team's view; Alpha's belief is 0.11 m off, Beta's log absent.
grep -Eq '^Alpha +1 +left +\(-8\.40 0\.05\) +\(-8\.30 0\.10\) +0\.11[0-9] +yes +yes +no$' \
  "$work/report.txt" || fail "Alpha's keeper: $(cat "$work/report.txt")"
grep -Eq '^Beta +1 +right +\(-8\.40 -0\.0[0-9]\) +\(-\) +- +yes +no +no$' "$work/report.txt" ||
  fail "Beta's keeper: $(cat "$work/report.txt")"
grep -Eq '^Alpha +2 +left +- ' "$work/report.txt" || fail "absent players are listed"
grep -q '^2 of 22 players joined' "$work/report.txt" || fail "$(tail -n 2 "$work/report.txt")"
grep -q 'viewBox="-16.5 -11.5 33 23"' "$work/field.svg" || fail "not the 30 x 20 field"
[ "$(grep -c 'r="0.3"' "$work/field.svg")" = 2 ] || fail "two robots drawn"
grep -q '<line x1="-8.39[0-9]*" y1="-0.04[0-9]*" x2="-8.30" y2="-0.1"' "$work/field.svg" ||
  fail "belief line: $(grep '<line x1="-8' "$work/field.svg")"
echo "match-report-test: ok"
