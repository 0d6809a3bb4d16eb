#!/usr/bin/env bash
# pivek as a screen reader meets it: the program on a private Xvfb with its
# own D-Bus session and accessibility bus (AT-SPI), read and listened to by
# atspi_check.py through pyatspi. The expected results come from pivek-calc.
#
#   atspi_test.sh PIVEK PIVEK_CALC ATSPI_CHECK OUTPUT_FOLDER
#
# Logs are left in OUTPUT_FOLDER. A missing tool fails the test:
# scripts/install-deps.sh installs them all.
set -uo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ $# -eq 4 ] || fail "usage: atspi_test.sh PIVEK PIVEK_CALC ATSPI_CHECK OUTPUT_FOLDER"
pivek=$1
calc=$2
check=$3
out=$4

for tool in Xvfb xdotool dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "$tool is not installed (scripts/install-deps.sh installs it)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  fail "pyatspi is not installed (python3-pyatspi; scripts/install-deps.sh installs it)"
[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
  fail "the accessibility bus is not installed (at-spi2-core; scripts/install-deps.sh installs it)"

# A D-Bus session of our own, which starts the accessibility bus on demand
# and ends with this script.
if [ -z "${PIVEK_ATSPI_SESSION:-}" ]; then
  exec env PIVEK_ATSPI_SESSION=1 dbus-run-session -- "$0" "$@"
fi

mkdir -p "$out"
rm -f "$out"/*.log

xvfb_pid=""
pivek_pid=""
cleanup() {
  [ -n "$pivek_pid" ] && kill "$pivek_pid" 2>/dev/null
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")"/own_display.sh
start_own_display 1024x768x24 "$out/xvfb.log" || fail "no virtual display"

# The worked example, then the speed typed as 45 km/h.
trip() { printf '500\t250\t100\t0.5\t300\t%s\t100\t0.75\t0.5\t0\n' "$1"; }
before=$(trip 20 | "$calc" --separator .) || fail "pivek-calc failed"
after=$(trip 45 | "$calc" --separator .) || fail "pivek-calc failed"

# Qt serves the accessibility bus whether or not a screen reader has asked
# the desktop for it.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$pivek" >"$out/pivek.log" 2>&1 &
pivek_pid=$!
win=$(timeout 15 xdotool search --sync --onlyvisible \
  --name '^Pivek  Energie und Leistung  -  TREVOLD Freeware$' | head -n1)
[ -n "$win" ] || fail "the window did not appear"

speed_box="204 170" # inside Edit_kmh (180,160 49x21)
timeout 60 /usr/bin/python3 "$check" "$win" "$speed_box" "$before" "$after" 2>&1 |
  tee "$out/atspi.log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "the AT-SPI check failed (exit status $status, see $out/atspi.log)"
