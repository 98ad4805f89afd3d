#!/usr/bin/env bash
# Builds the Debian package of Zentrix, build-package/deb/zentrix_<version>_amd64.deb, and
# checks it with lintian (any error or warning fails; the package's lintian overrides say why a
# tag is accepted). Only the programs and their manual pages are built, in Release with
# Debian's hardening flags, in build-package/, which later runs reuse; the package itself is
# always made from a fresh staging folder.
#   scripts/package.sh          then: sudo apt-get install ./build-package/deb/zentrix_*_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=build-package
out="$build/deb"
# The package's dates (the changelog, the files' times) are the last commit's, so that the
# same source builds the same package.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi
# Debian's own compile and link flags (-O2, fortified functions, stack protector, RELRO, bind
# now); Release adds only NDEBUG, so the optimisation is the one the program is measured at.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_INSTALL_PREFIX=/usr -DZENTRIX_PACKAGE=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$build/cpack.log" 2>&1 ||
  { cat "$build/cpack.log"; exit 1; }
deb=$(find "$out" -maxdepth 1 -name 'zentrix_*.deb')
echo "== lintian $deb"
lintian --fail-on error,warning "$deb"
echo "$deb"
