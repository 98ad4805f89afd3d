#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: every test in build/ (window tests under
# Xvfb), then the core tests again under AddressSanitizer + UndefinedBehaviorSanitizer, the
# reader, end-to-end and file-writer tests and the time graph's workers under ThreadSanitizer,
# and a smoke run of every fuzz target.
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
# and channel tests are built, and only those with threads at work are run (the reader; the
# connect, reset, disconnect and close-worker sequences while it reads; the file writer).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZENTRIX_CORE_ONLY=ON -DZENTRIX_TSAN=ON >/dev/null
cmake --build build-tsan --parallel "$jobs" --target link_tests channel_tests
ctest --test-dir build-tsan --output-on-failure --parallel "$jobs" \
  -R '(^|/)(ReaderThreadTest|ReaderHangUpTest|EndToEnd[A-Za-z]*Test|SlowDiskTest|AcquisitionTest)\.'

# The time graph's file reader and the worker drawing a loaded file's picture against the
# pane's painting and a running recording, under ThreadSanitizer: the window code is built for
# it, Qt is not, so tests/tsan/qt.supp leaves out what Qt's own libraries call. Qt draws
# offscreen here, which keeps the X11 libraries (not built for it either) out of the run.
cmake -S . -B build-tsan-gui -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTRIX_TSAN=ON >/dev/null
cmake --build build-tsan-gui --parallel "$jobs" --target GraphPaneTest RecordedFileTest
QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="suppressions=$PWD/tests/tsan/qt.supp" \
  ctest --test-dir build-tsan-gui --output-on-failure -R '^(GraphPaneTest|RecordedFileTest)$'

# Every fuzz target for a few seconds from its seed corpus (clang, libFuzzer, ASan, UBSan): a
# smoke run. scripts/fuzz.sh SECONDS runs them for longer.
scripts/fuzz.sh 5
