#!/usr/bin/env bash
# The time graph on recordings of 1, 10 and 100 million lines, each written once by the
# program's recorder and checked line by line, plotted side by side by Zentrix, gnuplot and KST
# (the last two up to 10 million lines), then drawn in views inside a pane. The largest file
# takes about 2 GB. An argument names a folder that keeps the pictures and the recordings.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh scripts/bench-packages.txt
scripts/build.sh
keep=${1:-}
for lines in 1000000 10000000 100000000; do
  echo "=== $lines lines"
  xvfb-run -a -s "-screen 0 1600x1200x24" build/bench/bench_time_graph "$lines" \
    ${keep:+"$keep/$lines"}
done
