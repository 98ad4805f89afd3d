#!/usr/bin/env bash
# Usage: scripts/unattended-files.sh FOLDER
#
# Writes the files an unattended run of zentrix starts with into FOLDER:
#   unattended.status  a status file: channel 1 records every sample into FOLDER/channel1.txt,
#                      channel 2 ten points a second into FOLDER/channel2.txt, both with the
#                      time column, in periods of an hour, until stopped;
#   unattended.layout  a layout of four panes: real time (channel 1), statistics (channel 2),
#                      time graph (channel 1), 3D histogram (channel 2).
# For: zentrix --layout FOLDER/unattended.layout --status-file FOLDER/unattended.status --record
set -euo pipefail
[ $# -eq 1 ] && [ -d "$1" ] || { echo "Usage: $0 FOLDER" >&2; exit 2; }
folder=$(cd "$1" && pwd)

# The files hold 32-bit little-endian integers and floats, and strings as a length byte and
# the bytes.
int32() {
  local v=$(($1 & 0xFFFFFFFF))
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) \
    $(((v >> 16) & 255)) $(((v >> 24) & 255)))"
}
text() {
  printf "$(printf '\\x%02x' ${#1})%s" "$1"
}
readonly kFloatOne='\x00\x00\x80\x3f' kFloatZero='\x00\x00\x00\x00'
# One channel's block: no scale change, 1064 nm, a 10 % trigger, the rate given, a period of
# one hour, recording until stopped, with the time column.
status_block() {  # file, sample rate, its unit (0: % of pulses, 1: points a second)
  int32 -1; int32 1064; printf "$kFloatOne$kFloatZero"; text "$1"; text 10
  int32 "$2"; int32 1; int32 1; int32 0; int32 0; int32 "$3"; int32 3; int32 6; int32 1
}
{
  int32 10006
  status_block "$folder/channel1.txt" 100 0
  status_block "$folder/channel2.txt" 10 1
} >"$folder/unattended.status"
{
  int32 2000
  int32 0; int32 0; int32 1000; int32 800  # the window
  int32 2; int32 2                         # two columns, two rows
  int32 500; int32 10; int32 500; int32 10; int32 380; int32 10; int32 380; int32 10
  int32 0; int32 1  # real time, channel 1
  int32 1; int32 2  # statistics, channel 2
  int32 2; int32 1  # time graph, channel 1
  int32 4; int32 2  # 3D histogram, channel 2
} >"$folder/unattended.layout"
