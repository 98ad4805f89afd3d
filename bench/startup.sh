#!/usr/bin/env bash
# Measures the start-up of Zentrix: from launching the process to the first paint of its
# shown main window (target: under 300 ms). The program run with --startup-time prints the
# wall-clock time of that paint and quits; the launch time is taken just before it starts.
# Needs an X display: without one the script runs itself under Xvfb.
#   bench/startup.sh [path of the zentrix program]     RUNS=n sets the number of runs (10)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/src/zentrix}
runs=${RUNS:-10}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

"$program" --startup-time >/dev/null 2>&1  # the first run also fills the file cache
for _ in $(seq "$runs"); do
  launched=$(date +%s%3N)
  shown=$("$program" --startup-time 2>/dev/null | sed -n 's/^shown_at_ms //p')
  echo $((shown - launched))
done | sort -n | awk '{ ms[NR] = $1 }
  END { printf "startup to first paint: median %d ms (min %d, max %d) over %d runs\n",
               ms[int((NR + 1) / 2)], ms[1], ms[NR], NR }'
