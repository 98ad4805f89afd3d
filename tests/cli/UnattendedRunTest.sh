#!/usr/bin/env bash
# Usage: UnattendedRunTest.sh ZENTRIX KELVRA_SIM SOURCE_DIR
#
# The options of an unattended run, against the simulated unit for a few seconds: a layout
# and a status file at start (no Status dialog), recording from the connection, a report,
# and a stop signal that ends the session with every line on disk. Runs on an X display (the
# layout's 3D pane needs OpenGL).
set -euo pipefail
zentrix=$1
sim=$2
source_dir=$3
# shellcheck source=SCRIPTDIR/RunFolder.sh
source "$(dirname "$0")/RunFolder.sh"
value() { awk -v k="$1" '$1 == k { print $2 }' "$work/report.txt" 2>/dev/null; }

help=$(QT_QPA_PLATFORM=offscreen "$zentrix" --help)
for option in --layout --status-file --record --report; do
  grep -q -- "$option" <<<"$help" || fail "--help does not describe $option"
done

"$source_dir/scripts/unattended-files.sh" "$work"
"$sim" >"$work/sim.out" 2>"$work/sim.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
  "$zentrix" --layout "$work/unattended.layout" --status-file "$work/unattended.status" \
  --record --report "$work/report.txt" "$(head -1 "$work/sim.out")" >"$work/zentrix.log" 2>&1 &
zentrix_pid=$!
pids+=("$zentrix_pid")

# Recording, and the report kept up to date, with nobody answering a dialog.
for _ in $(seq 300); do
  [ "$(value samples_received_2)" -ge 20 ] 2>/dev/null && break
  sleep 0.1
done
[ "$(value samples_received_2)" -ge 20 ] 2>/dev/null || fail "no samples reported"
[ "$(value graph_timer_ticks)" -gt 0 ] || fail "no graph timer ticks reported"
[ "$(value reconnections)" -eq 0 ] || fail "reconnections reported on a steady link"

kill -TERM $zentrix_pid
status=0
timeout 20 tail --pid=$zentrix_pid -f /dev/null || fail "SIGTERM did not end the program"
wait $zentrix_pid || status=$?
[ $status -eq 0 ] || fail "the program ended with $status on SIGTERM"

# Every sample received on channel 1 was recorded, under one header; the report's last
# figures are those at the end.
received=$(value samples_received_1)
lines=$(tail -n +6 "$work/channel1.txt" | wc -l)
[ "$(grep -c '^Real Time Acquisiton (Channel 1)' "$work/channel1.txt")" -eq 1 ] ||
  fail "channel 1's file has not one header"
[ "$lines" -eq "$received" ] || fail "channel 1: $lines lines for $received samples received"
[ "$(tail -n +6 "$work/channel2.txt" | wc -l)" -gt 0 ] || fail "channel 2 recorded nothing"
echo "ok: $received samples received and recorded on channel 1"
