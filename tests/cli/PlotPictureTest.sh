#!/usr/bin/env bash
# Usage: PlotPictureTest.sh ZENTRIX
#
# A recording plotted from the command line into a PNG image: the program shows the file in
# its time graph, saves the pane's first picture and ends by itself, with status 0; a view
# between two points draws the line across it; a file that cannot be opened, or that holds no
# point, ends it with status 1 and the reason. Runs on an X display.
set -euo pipefail
zentrix=$1
# shellcheck source=SCRIPTDIR/RunFolder.sh
source "$(dirname "$0")/RunFolder.sh"
run() { XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data timeout 60 "$zentrix" "$@"; }

help=$(QT_QPA_PLATFORM=offscreen "$zentrix" --help)
for option in --plot --plot-picture; do
  grep -q -- "$option" <<<"$help" || fail "--help does not describe $option"
done

header() {
  printf 'Real Time Acquisiton (Channel 1)\r\nDetector Name : ZX-T100\r\nSerial Number : 7\r\n'
  printf 'Monday, 14 December 2026 - 08:00:00\r\n'
  printf -- '--------------------------------------------------\r\n'
}
# Blue curve pixels (ImageMagick), so the picture is the file's graph and not an empty grid.
has_curve() {
  [ "$(convert "$1" -fill black +opaque 'rgb(0,0,255)' -format '%[fx:mean>0]' info:)" = 1 ]
}
{
  header
  for n in $(seq 0 999); do printf '%d.5\t0.00%d\r\n' "$n" $((n % 7 + 1)); done
} >"$work/recording.txt"

run --plot "$work/recording.txt" --plot-picture "$work/graph.png" >"$work/plot.log" 2>&1 ||
  fail "plotting a recording ended with status $?"
[ -s "$work/graph.png" ] || fail "no picture written"
[ "$(head -c 8 "$work/graph.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
  fail "the picture is not a PNG image"
has_curve "$work/graph.png" || fail "the picture shows no curve"

{ header; printf '0\t1\r\n100\t3\r\n200\t2\r\n'; } >"$work/sparse.txt"
run --plot "$work/sparse.txt" --plot-view 120:180 --plot-picture "$work/sparse.png" \
  >"$work/sparse.log" 2>&1 || fail "plotting a view between two points ended with status $?"
has_curve "$work/sparse.png" || fail "a view between two points shows no line"

status=0
run --plot "$work/missing.txt" --plot-picture "$work/missing.png" >"$work/missing.log" 2>&1 ||
  status=$?
[ "$status" = 1 ] || fail "a file that cannot be opened ended with status $status"
grep -q "Cannot open $work/missing.txt: No such file or directory" "$work/missing.log" ||
  fail "the reason is not given"

# Files without a point: the picture is still written, the reason is given, the status is 1.
header >"$work/header-only.txt"
: >"$work/zero.txt"
head -c 6000 /dev/zero | tr '\0' '\1' >"$work/binary.bin"
for name in header-only.txt zero.txt binary.bin; do
  status=0
  run --plot "$work/$name" --plot-picture "$work/$name.png" >"$work/$name.log" 2>&1 || status=$?
  [ "$status" = 1 ] || fail "$name, without a point, ended with status $status"
  [ -s "$work/$name.png" ] || fail "no picture written of $name"
done
grep -q "^No points in $work/header-only.txt\$" "$work/header-only.txt.log" ||
  fail "a header without data is not said"
grep -q "^$work/zero.txt is empty\$" "$work/zero.txt.log" || fail "an empty file is not said"
grep -q "^No points in $work/binary.bin: a header line is longer than 1023 characters\$" \
  "$work/binary.bin.log" || fail "a binary file is not said"
echo "PlotPictureTest: 4 passed, 0 failed"
