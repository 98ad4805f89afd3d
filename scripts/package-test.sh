#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and tries it on this machine as a lab's
# administrator would: installs it with apt-get, runs both programs and the window program the
# installed `zentrix` becomes, finds the manual page, validates the installed desktop entry,
# then removes it with --purge and checks that none of its files is left under /usr. The
# package is removed however the test ends. A zentrix package installed before, or a file of
# the package already on the machine, stops the test before it installs anything: it would
# replace or remove what someone put there.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

fail() {
  echo "package test: $*" >&2
  exit 1
}
installed() {
  dpkg-query -W -f='${Status}' zentrix 2>/dev/null | grep -q 'ok installed'
}

installed && fail "a zentrix package is installed already; remove it first (apt-get remove --purge zentrix)"

scripts/package.sh
deb=$(find "$PWD/build-package/deb" -maxdepth 1 -name "zentrix_*_$(dpkg --print-architecture).deb")
[ "$(wc -l <<<"$deb")" -eq 1 ] && [ -n "$deb" ] || fail "no single package in build-package/deb: '$deb'"
version=$(dpkg-deb -f "$deb" Version)

# The package's files and folders, as /usr/bin/zentrix and /usr/bin/.
mapfile -t entries < <(dpkg-deb -c "$deb" | awk '{ sub(/^\./, "", $6); print substr($1, 1, 1) " " $6 }')
files=()
own_folders=()
for entry in "${entries[@]}"; do
  path=${entry#? }
  case $entry in
    d*) [[ $path == */zentrix/ ]] && own_folders+=("${path%/}") ;;
    *) files+=("$path") ;;
  esac
done
for path in "${files[@]}" "${own_folders[@]}"; do
  [ ! -e "$path" ] || fail "$path is on this machine already; the package would replace it"
done

work=$(mktemp -d)
cleanup() {
  if installed; then
    echo "package test: removing the package left installed"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove --purge -y -q zentrix >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# An interrupted run ends through the EXIT trap too.
trap 'exit 130' INT
trap 'exit 143' TERM

echo "== apt-get install $deb"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "apt-get install failed"; }

echo "== zentrix --version"
shown=$(/usr/bin/zentrix --version)
echo "$shown"
[ "$shown" = "Zentrix $version" ] || fail "zentrix --version says '$shown', the package is $version"

echo "== kelvra-sim --help"
/usr/bin/kelvra-sim --help >"$work/sim-help.txt" || fail "kelvra-sim --help failed"
head -n 1 "$work/sim-help.txt"
grep -q '^Usage: kelvra-sim' "$work/sim-help.txt" || fail "kelvra-sim --help shows no usage"

echo "== man -w zentrix"
for program in zentrix kelvra-sim; do
  page=$(man -w "$program") || fail "man finds no page for $program"
  echo "$page"
  [ "$page" = "/usr/share/man/man1/$program.1.gz" ] || fail "the page of $program is not the package's: $page"
done
# The page lists the program's own options.
MANWIDTH=100 man -P cat zentrix 2>/dev/null | grep -q -- '--no-window' ||
  fail "the manual page of zentrix does not show --no-window"

echo "== desktop-file-validate"
entry=/usr/share/applications/zentrix.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate refuses $entry: $report"
[ -z "$report" ] || fail "desktop-file-validate on $entry: $report"
echo "$entry: valid"

# The installed program becomes the window program in /usr/libexec/zentrix: asked to plot a file
# that is not there (on Qt's offscreen platform), the window program is the one that answers.
echo "== zentrix starts its window program"
output=$(env -u DISPLAY QT_QPA_PLATFORM=offscreen /usr/bin/zentrix --plot "$work/none.txt" \
  --plot-picture "$work/none.png" 2>&1) || true
if [[ $output != *"Cannot open"*none.txt* ]] || [[ $output == *"cannot be started"* ]]; then
  fail "the installed zentrix does not become its window program: $output"
fi
echo "window program found"

echo "== service template"
grep -qx 'ExecStart=/usr/bin/zentrix --no-window $ZENTRIX_OPTIONS /dev/%I' \
  /usr/lib/systemd/system/zentrix@.service || fail "the service template does not start /usr/bin/zentrix"
if command -v systemd-sysusers >/dev/null; then
  id -nG zentrix | grep -qw dialout || fail "the installation made no zentrix user in the dialout group"
fi
echo "starts /usr/bin/zentrix as the zentrix user"

echo "== apt-get remove --purge zentrix"
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove --purge -y -q zentrix >"$work/remove.log" 2>&1 ||
  { cat "$work/remove.log"; fail "apt-get remove failed"; }
installed && fail "zentrix is still installed after apt-get remove"
left=()
for path in "${files[@]}" "${own_folders[@]}"; do
  [ ! -e "$path" ] || left+=("$path")
done
[ ${#left[@]} -eq 0 ] || fail "left after removal: ${left[*]}"
echo "none of the package's ${#files[@]} files is left"

echo "package test passed in $((SECONDS - started)) s"
