#!/usr/bin/env bash
# Builds and runs every benchmark in bench/, printing their figures. They run under Xvfb, so
# the time graph's comparison with KST has a display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/setup.sh scripts/bench-packages.txt
scripts/build.sh
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$b"
done
