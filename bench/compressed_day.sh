#!/usr/bin/env bash
# A day of the link's full rate through both channels, unpaced: builds and runs
# bench/compressed_day, which prints the time it took and every counter at the end of the day.
#   bench/compressed_day.sh [samples per channel]      (default: one day, 3,981,312,000)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target compressed_day >/dev/null
exec build/bench/compressed_day "$@"
