#!/usr/bin/env bash
# Builds and runs every benchmark in bench/, printing their figures. They run under Xvfb when
# there is no display: the 3D histogram renders in a window and KST needs a display. The time
# graph on 10 and 100 million-line recordings takes minutes and gigabytes: bench/plot_files.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/setup.sh scripts/bench-packages.txt
scripts/build.sh
run() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  run "$b"
done
echo "== remote interface, window"
bench/remote.sh
echo "== remote interface, no window"
NO_WINDOW=1 bench/remote.sh
echo "== MQTT publishing, no window"
bench/mqtt.sh
