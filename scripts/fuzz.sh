#!/usr/bin/env bash
# Runs every fuzz target, or the ones named, for SECONDS (default 60) from its seed corpus in
# tests/fuzz/corpus/ and prints, per target, the inputs executed, executions per second and
# crashes found.
# Targets are built by clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/. What a run finds stays in build-fuzz/fuzz-corpus/<target>/ and a crashing input
# in build-fuzz/fuzz-crashes/<target>/; the exit status is 1 when any target crashed.
#   scripts/fuzz.sh [SECONDS [TARGET...]]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=()
for target in "$@"; do
  targets+=("fuzz_$target")
done

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTRIX_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" ${targets[@]/#/--target=} >build-fuzz/build.log 2>&1 ||
  { cat build-fuzz/build.log; exit 1; }

# The window targets draw on Qt's offscreen platform: Qt's own caches are not leaks of ours, and
# Qt checks its large allocations (the backing store of a window as large as a layout file may
# ask for), so an allocation too large returns null as it would without the sanitizer.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}"
failed=0
printf '%-16s %12s %10s %8s\n' target executions exec/s crashes
[ ${#targets[@]} -gt 0 ] || targets=(build-fuzz/tests/fuzz/fuzz_*)
for binary in "${targets[@]}"; do
  binary="build-fuzz/tests/fuzz/$(basename "$binary")"
  target="$(basename "$binary")"
  target="${target#fuzz_}"
  corpus="build-fuzz/fuzz-corpus/$target"
  crashes="build-fuzz/fuzz-crashes/$target"
  log="build-fuzz/fuzz-$target.log"
  rm -rf "$crashes"
  mkdir -p "$corpus" "$crashes"
  status=0
  "$binary" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/" \
    "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(find "$crashes" -type f | wc -l)
  printf '%-16s %12s %10s %8s\n' "$target" "${runs:-?}" "${rate:-?}" "$found"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    echo "  $target failed (exit $status); its output: $log; crashing inputs: $crashes/"
    grep -m5 -E 'ERROR|runtime error|SUMMARY' "$log" | sed 's/^/  /' || true
  fi
done
exit "$failed"
