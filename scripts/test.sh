#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: every test in build/ (window tests under
# Xvfb), then the core tests again under AddressSanitizer + UndefinedBehaviorSanitizer, the
# tests labelled "threads" (reader, connect sequences, file writer) and "window-threads" (the
# time graph's workers, the 3D histogram's drawing thread) under ThreadSanitizer, a smoke
# run of every fuzz target, and the Debian package installed and removed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The whole run on an X server of its own (window tests start their own servers besides).
if [ -z "${ZENTRIX_TEST_XVFB:-}" ]; then
  ZENTRIX_TEST_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
scripts/build.sh

jobs=$(nproc)
flakes=()

# End-to-end tests talk to the simulated unit with the unit's own fixed pauses; on a machine
# loaded by other work a reply can miss its pause now and then. The tests that fail are run
# once more, and fail the suite only when they fail again; those that pass then are named at
# the end as flakes, so that they are seen rather than hidden.
run_tests() {
  local dir=$1
  shift
  if ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "$@"; then
    return 0
  fi
  local failed="$dir/Testing/Temporary/LastTestsFailed.log"
  local names
  names=$(cut -d: -f2- "$failed")
  echo "Running the failed tests of $dir once more:"
  echo "$names"
  ctest --test-dir "$dir" --output-on-failure --rerun-failed
  while IFS= read -r name; do
    flakes+=("$dir: $name")
  done <<<"$names"
}

run_tests build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZENTRIX_CORE_ONLY=ON -DZENTRIX_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$jobs"
run_tests build-asan

# The tests with threads at work once more under ThreadSanitizer: only the core's threaded
# test programs are built.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZENTRIX_CORE_ONLY=ON -DZENTRIX_TSAN=ON >/dev/null
cmake --build build-tsan --parallel "$jobs" --target link_tests_threads channel_tests_threads
run_tests build-tsan -L '^threads$'

# The time graph's file reader and the worker drawing a loaded file's picture against the
# pane's painting and a running recording, and the 3D histogram's drawing thread against drags
# and closing panes, under ThreadSanitizer: the window code is built for it, Qt is not, so
# tests/tsan/qt.supp leaves out what Qt's own libraries call. Qt draws
# offscreen here, which keeps the X11 libraries (not built for it either) out of the run.
cmake -S . -B build-tsan-gui -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTRIX_TSAN=ON >/dev/null
cmake --build build-tsan-gui --parallel "$jobs" --target GraphPaneTest RecordedFileTest BackgroundJobTest \
  Histogram3DThreadTest
QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="suppressions=$PWD/tests/tsan/qt.supp" \
  run_tests build-tsan-gui -L '^window-threads$'

# Every fuzz target for a few seconds from its seed corpus (clang, libFuzzer, ASan, UBSan): a
# smoke run. scripts/fuzz.sh SECONDS runs them for longer.
scripts/fuzz.sh 5

# The Debian package, built apart in build-package/, installed on this machine and removed.
scripts/package-test.sh

if [ ${#flakes[@]} -gt 0 ]; then
  echo
  echo "Flaky: these tests failed, then passed on their second run:"
  printf '  %s\n' "${flakes[@]}"
fi
