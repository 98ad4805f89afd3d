# shellcheck shell=bash
# Sourced by the command-line tests: a work folder removed at the end with every process the
# test started (their ids go in "pids"), and fail(), which prints the logs kept there.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    [ -e "$log" ] || continue
    echo "--- $log" >&2
    cat "$log" >&2
  done
  exit 1
}
