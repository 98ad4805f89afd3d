#!/usr/bin/env bash
# A unit that streams pure noise at the link's full rate for SECONDS (default 60) into the
# real reader thread: prints the framing errors and samples taken and the heap's growth, and
# fails on a crash, a lost port or growth.
#   scripts/noise.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target link_tests_threads >/dev/null
ZENTRIX_NOISE_SECONDS="${1:-60}" build/tests/link_tests_threads \
  --gtest_filter='ReaderThreadTest.PureNoiseAtTheFullRateIsReportedWithoutGrowing'
