#!/usr/bin/env bash
# Redraws the program's icon (src/resources/zentrix.png, 128 x 128) from DrawIcon.cpp.
# Not part of the build: run it after changing the drawing, and commit the PNG.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -fPIC -O1 "$here/DrawIcon.cpp" -o "$work/draw-icon" \
  $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/draw-icon" 128 "$here/../../src/resources/zentrix.png"
