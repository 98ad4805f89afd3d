#!/usr/bin/env bash
# Measures the remote interface with the program streaming both channels at the link's full
# rate (the simulated unit's --flood): the round trip of "FETC?" over a socket (median and 99th
# percentile; target p99 < 5 ms), the time of "SET;*OPC?" for a setting equal to the present
# one, for one that changes and for three on one line, and the program's extra CPU while one client collects every
# point of both channels (target < 5 % of a core). The window needs an X display: without one
# the script runs itself under Xvfb. NO_WINDOW=1 measures a run without a window instead.
#   bench/remote.sh [zentrix program] [kelvra-sim program]    QUERIES=n, SECONDS_EACH=n,
#   SETTINGS=n (rounds of settings)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program="${1:-build/src/zentrix}"
[ -z "${NO_WINDOW:-}" ] || program="$program --no-window"
exec /usr/bin/python3 bench/remote.py --program "$program" \
  --sim "${2:-build/sim/kelvra-sim}" --queries "${QUERIES:-5000}" --seconds "${SECONDS_EACH:-10}" \
  --settings "${SETTINGS:-5}"
