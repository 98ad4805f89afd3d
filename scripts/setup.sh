#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need, or, given a file,
# the packages it lists one per line (scripts/bench-packages.txt: only the benchmarks use them).
# Quick and harmless when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-qpa-plugins libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth fonts-liberation2 imagemagick
  locales desktop-file-utils
  python3 openssl python3-pyvisa python3-pyvisa-py
  dpkg-dev help2man lintian man-db
  libmosquitto-dev mosquitto mosquitto-clients python3-paho-mqtt
)
if [ $# -gt 0 ]; then
  mapfile -t packages < "$1"
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# A decimal-comma locale for the test that numbers, commands and file headers do not follow
# the desktop's language. Generated once; later runs only look.
test_locale="de_DE.UTF-8"
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the $test_locale locale"
  if grep -q "^# *$test_locale UTF-8" /etc/locale.gen; then
    $sudo sed -i "s/^# *\($test_locale UTF-8\)/\1/" /etc/locale.gen
  elif ! grep -q "^$test_locale UTF-8" /etc/locale.gen; then
    echo "$test_locale UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen
fi
