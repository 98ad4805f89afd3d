#!/usr/bin/env bash
# Usage: StopSignalTest.sh ZENTRIX KELVRA_SIM SOURCE_DIR
#
# A stop signal that reaches the program while it connects at start, against the simulated
# unit: during the connect sequence of an unattended run (before the program's event loop
# runs), and while the Status dialog that follows the connection waits for a user. Each time
# the program must end by itself, at once and with exit status 0, having started nothing
# after the signal: no stream ("*CA") and no recording. Runs on an X display.
set -euo pipefail
zentrix=$1
sim=$2
source_dir=$3
# shellcheck source=SCRIPTDIR/RunFolder.sh
source "$(dirname "$0")/RunFolder.sh"
"$source_dir/scripts/unattended-files.sh" "$work"

# Starts the unit and the program (with the options given), sends the signal once the unit
# has received the command and the seconds given have passed, and checks how the run ended.
run_case() {  # name, signal, command, seconds after it, zentrix options...
  local name=$1 signal=$2 command=$3 delay=$4
  shift 4
  rm -f "$work"/channel*.txt "$work"/*.log "$work/sim.out"
  "$sim" --verbose >"$work/sim.out" 2>"$work/sim.log" &
  local sim_pid=$!
  pids+=("$sim_pid")
  for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
  XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    "$zentrix" "$@" "$(head -1 "$work/sim.out")" >"$work/zentrix.log" 2>&1 &
  local zentrix_pid=$!
  pids+=("$zentrix_pid")

  for _ in $(seq 300); do
    grep -q "^received: \\$command\$" "$work/sim.log" && break
    sleep 0.05
  done
  grep -q "^received: \\$command\$" "$work/sim.log" || fail "$name: the unit never received $command"
  sleep "$delay"
  kill -"$signal" "$zentrix_pid"
  timeout 15 tail --pid="$zentrix_pid" -f /dev/null || fail "$name: SIG$signal did not end the program"
  local status=0
  wait "$zentrix_pid" || status=$?
  [ $status -eq 0 ] || fail "$name: the program ended with $status on SIG$signal"

  sleep 0.5 # the unit's log shows what it received every 0.2 s
  kill -TERM "$sim_pid"
  wait "$sim_pid" || true
  ! grep -q '^received: \*CA' "$work/sim.log" || fail "$name: a stream was started"
  [ "$(grep '^received: ' "$work/sim.log" | tail -2 | tr '\n' ' ')" = \
    "received: *CS1 received: *CS2 " ] || fail "$name: the unit was not let go last"
  [ ! -e "$work/channel1.txt" ] && [ ! -e "$work/channel2.txt" ] ||
    fail "$name: a recording was started"
  echo "ok: $name"
}

run_case "unattended start, SIGTERM in the connect sequence" TERM '*ST1' 0 \
  --status-file "$work/unattended.status" --record
run_case "Status dialog open, SIGINT" INT '*CM2' 1.5
