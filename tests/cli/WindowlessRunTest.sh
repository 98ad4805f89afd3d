#!/usr/bin/env bash
# Usage: WindowlessRunTest.sh ZENTRIX KELVRA_SIM SOURCE_DIR
#
# zentrix --no-window, with no display at all: window-only options refused, a port that
# appears only after the start, and a run against the simulated unit that drops out and comes back, with
# a status file and recordings that go on after the reconnection, ended by SIGTERM with every
# file complete. The running process must have loaded no GUI library.
set -euo pipefail
zentrix=$1
sim=$2
source_dir=$3
# shellcheck source=SCRIPTDIR/RunFolder.sh
source "$(dirname "$0")/RunFolder.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
lines() { tail -n +6 "$1" 2>/dev/null | wc -l; }
wait_until() {  # seconds, condition...
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}

# A window-only option is refused before anything starts.
status=0
"$zentrix" --no-window --layout "$work/none.layout" /dev/null 2>"$work/refused.log" || status=$?
[ $status -eq 2 ] || fail "--layout with --no-window ended with $status, not 2"
grep -q '^zentrix: --layout cannot be used with --no-window' "$work/refused.log" ||
  fail "no message for --layout with --no-window"
rm "$work/refused.log"

# A port that cannot be opened yet (the unit is plugged in later) is waited for, said once,
# and connected to when it appears.
"$zentrix" --no-window "$work/late-unit" 2>"$work/late.log" &
late_pid=$!
pids+=("$late_pid")
waiting() { grep -q "^zentrix: .*Waiting for $work/late-unit to appear" "$work/late.log"; }
wait_until 10 waiting || fail "no word of the wait for the port"
sleep 3
kill -0 "$late_pid" 2>/dev/null || fail "the run gave up on a port it could not open"
"$sim" --stable-link "$work/late-unit" >"$work/late-sim.out" 2>"$work/late-sim.log" &
pids+=($!)
late_connected() { grep -q "^zentrix: The unit is connected at $work/late-unit" "$work/late.log"; }
wait_until 20 late_connected || fail "the unit was not connected once its port appeared"
[ "$(grep -c 'Waiting for' "$work/late.log")" -eq 1 ] || fail "the wait was told more than once"
kill -TERM "$late_pid"
status=0
wait "$late_pid" || status=$?
[ $status -eq 0 ] || fail "the waiting run ended with $status on SIGTERM"
kill -TERM "${pids[-1]}"
rm "$work/late.log"

# The unit drops out after some seconds of streaming, for a second, and comes back on a new
# terminal behind the same link.
"$source_dir/scripts/unattended-files.sh" "$work"
"$sim" --drop-out-after 5000 --drop-out-for 1 --stable-link "$work/unit" \
  >"$work/sim.out" 2>"$work/sim.log" &
pids+=($!)
wait_until 5 test -s "$work/sim.out" || fail "the simulated unit did not start"
"$zentrix" --no-window --record --status-file "$work/unattended.status" "$work/unit" \
  >"$work/zentrix.out" 2>"$work/zentrix.log" &
zentrix_pid=$!
pids+=("$zentrix_pid")

recording() { [ "$(lines "$work/channel1.txt")" -ge 10 ]; }
wait_until 30 recording || fail "nothing recorded on channel 1"
grep -q "^zentrix: The unit is connected at $work/unit" "$work/zentrix.log" ||
  fail "the connection was not told"
if grep -E 'libQt6(Gui|Widgets|OpenGL)|libGL|libX11|libxcb' "/proc/$zentrix_pid/maps"; then
  fail "the run without a window loaded a GUI library"
fi

back() { grep -q '^zentrix: The unit is connected again' "$work/zentrix.log"; }
wait_until 40 back || fail "the unit was not connected again"
at_return=$(lines "$work/channel1.txt")
goes_on() { [ "$(lines "$work/channel1.txt")" -ge $((at_return + 20)) ]; }
wait_until 20 goes_on || fail "the recording did not go on after the reconnection"

kill -TERM "$zentrix_pid"
timeout 20 tail --pid="$zentrix_pid" -f /dev/null || fail "SIGTERM did not end the run"
status=0
wait "$zentrix_pid" || status=$?
[ $status -eq 0 ] || fail "the run ended with $status on SIGTERM"

# One header per file, and every line after it whole: a time and a reading, ended by CR LF.
for file in "$work/channel1.txt" "$work/channel2.txt"; do
  [ "$(grep -c '^Real Time Acquisiton (Channel ' "$file")" -eq 1 ] || fail "$file has not one header"
  [ "$(tail -c 1 "$file" | od -An -c | tr -d ' ')" = '\n' ] || fail "$file ends in half a line"
  bad=$(tail -n +6 "$file" | grep -cvE $'^[0-9.eE+-]+\t[0-9.eE+-]+\r$' || true)
  [ "$bad" -eq 0 ] || fail "$file has $bad lines that are not whole"
done
echo "ok: $(lines "$work/channel1.txt") lines on channel 1, $at_return of them before the unit came back"
