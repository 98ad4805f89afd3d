#!/usr/bin/env bash
# Usage: CommandLineTest.sh ZENTRIX
#
# zentrix's command line as users and service managers meet it: Qt's standard options of a
# window reach the window program (the platform, the display, the style), a run without a
# window refuses them, and a command line that cannot be read (an unknown option, a missing
# value) is a usage error, status 2, with and without a window. Runs on an X display.
set -euo pipefail
zentrix=$1
# shellcheck source=SCRIPTDIR/RunFolder.sh
source "$(dirname "$0")/RunFolder.sh"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
display=$DISPLAY
unset QT_QPA_PLATFORM

expect_status() {  # status, log name, arguments...
  local expected=$1 log=$2 status=0
  shift 2
  timeout 60 "$zentrix" "$@" >"$work/$log.out" 2>"$work/$log.log" || status=$?
  [ "$status" -eq "$expected" ] || fail "zentrix $* ended with status $status, not $expected"
}

# The window program gets Qt's options: with no display at all, -platform is what lets the
# window come up, and -display is where it comes up.
(
  unset DISPLAY
  expect_status 0 offscreen -platform offscreen -style Fusion -geometry 640x480 --startup-time
  grep -q '^shown_at_ms [0-9]' "$work/offscreen.out" || fail "no window shown offscreen"
  expect_status 0 x11 -display "$display" --startup-time
  grep -q '^shown_at_ms [0-9]' "$work/x11.out" || fail "no window shown on -display $display"
)
# Qt itself answers a style it does not have: the option reached it.
expect_status 0 style -style=NoSuchStyle -platform offscreen --startup-time
grep -qi 'NoSuchStyle' "$work/style.log" || fail "-style=NoSuchStyle did not reach Qt"

# Without a window they are refused, by name, as the window's own options are.
expect_status 2 refused --no-window -platform offscreen --layout a.layout
grep -q '^zentrix: --layout, -platform cannot be used with --no-window' "$work/refused.log" ||
  fail "Qt's options were not refused by name with --no-window"

# Usage errors are status 2, which a service manager can tell from a port that cannot be
# opened (1) and need not restart on.
for arguments in "--recrod" "--no-window --recrod ttyUSB0" "--no-window --status-file" \
  "-platform=offscreen" "--plot-view 9:1"; do
  # shellcheck disable=SC2086 # the arguments are words
  expect_status 2 usage $arguments
  [ -s "$work/usage.log" ] || fail "zentrix $arguments said nothing"
done
grep -q "^zentrix: Unknown option 'recrod'" <("$zentrix" --recrod 2>&1 || true) ||
  fail "an unknown option is not named"
echo "ok"
