#!/usr/bin/env bash
# Sets up, builds and starts Zentrix. Without arguments it connects to the built-in
# simulated unit; any arguments are passed on (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ $# -eq 0 ]; then
  set -- --simulate
fi
exec build/src/zentrix "$@"
