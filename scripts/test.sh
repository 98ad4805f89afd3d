#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: every test in build/ (window tests under
# Xvfb), then the core tests again under AddressSanitizer + UndefinedBehaviorSanitizer and the
# reader and end-to-end tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

jobs=$(nproc)
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure --parallel "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZENTRIX_CORE_ONLY=ON -DZENTRIX_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$jobs"
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

# The reader thread against the simulated unit once more under ThreadSanitizer: only the link
# tests are built, and only those with threads at work are run.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZENTRIX_CORE_ONLY=ON -DZENTRIX_TSAN=ON >/dev/null
cmake --build build-tsan --parallel "$jobs" --target link_tests
ctest --test-dir build-tsan --output-on-failure --parallel "$jobs" \
  -R '(^|/)(ReaderThreadTest|ReaderHangUpTest|EndToEnd[A-Za-z]*Test)\.'
