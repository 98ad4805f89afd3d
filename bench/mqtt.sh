#!/usr/bin/env bash
# Measures publishing to an MQTT broker (Debian's mosquitto, started on a free port): the
# program's extra CPU while it publishes both channels at 1 s intervals and every point of a
# 1 kHz energy head (target < 2 % of a core), and the latency from a sample to a subscriber
# (median, 99th percentile). A run without a window against the simulated unit.
#   bench/mqtt.sh [zentrix program] [kelvra-sim program]    SECONDS_EACH=n
set -euo pipefail
cd "$(dirname "$0")/.."
exec /usr/bin/python3 bench/mqtt.py --program "${1:-build/src/zentrix}" \
  --sim "${2:-build/sim/kelvra-sim}" --seconds "${SECONDS_EACH:-20}"
