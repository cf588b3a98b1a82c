# Sourced by the script tests: a scratch folder removed on exit, `fail`, and `start_stand_in`,
# which starts a simulator stand-in on a port of its own choosing and waits for that port.
#   work=$(mktemp -d ...); source stand-in.sh; start_stand_in SIM_PROGRAM [ARGS...]
# Afterwards $port is the stand-in's port and $sim_pid its process, ended on exit.
sim_pid=""
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

start_stand_in() {
  local program=$1
  shift
  "$program" -p 0 --port-file "$work/port" "$@" >/dev/null 2>&1 &
  sim_pid=$!
  for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
  port=$(cat "$work/port") || fail "the stand-in did not start"
}
