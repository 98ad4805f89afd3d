#!/usr/bin/env bash
# Builds and runs every benchmark in bench/, printing their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
# The 3D histogram renders with OpenGL in a window: without a display, benches get a virtual one.
run() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  run "$b"
done
