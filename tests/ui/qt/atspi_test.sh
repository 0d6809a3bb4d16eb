#!/usr/bin/env bash
# pivek as a screen reader meets it: the program on a private Xvfb with its
# own D-Bus session and accessibility bus (AT-SPI), read and listened to by
# atspi_check.py through pyatspi. The expected results come from pivek-calc.
#
#   atspi_test.sh PIVEK PIVEK_CALC ATSPI_CHECK FORM_FACTS OUTPUT_FOLDER
#
# The window's title, start-up texts and places come from its description
# (FORM_FACTS is the program form-facts).
# Logs are left in OUTPUT_FOLDER. A missing tool fails the test:
# scripts/install-deps.sh installs them all. Every wait is for what it needs
# and fails only after a deadline that holds on a machine many times slower
# than an idle one.
set -uo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ $# -eq 5 ] || fail "usage: atspi_test.sh PIVEK PIVEK_CALC ATSPI_CHECK FORM_FACTS OUTPUT_FOLDER"
pivek=$1
calc=$2
check=$3
form_facts=$4
out=$5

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
rm -f "$out"/*.log "$out"/facts.json
"$form_facts" --json >"$out/facts.json" || fail "form-facts --json failed"
facts=$("$form_facts" --shell) || fail "form-facts --shell failed"
eval "$facts"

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

. "$(dirname "${BASH_SOURCE[0]}")"/../own_display.sh
start_own_display 1024x768x24 "$out/xvfb.log" || fail "no virtual display"

# The worked example (the start-up texts), then the speed typed as 45 km/h.
trip() {
  printf '%s\t' "$start_Edit_akku" "$start_Edit_pn" "$start_Edit_m" "$start_Edit_wreib" \
    "$start_Edit_h" "$1" "$start_Edit_nstop" "$start_Edit_cw" "$start_Edit_awind"
  printf '%s\n' "$start_Edit_vwind"
}
before=$(trip "$start_Edit_kmh" | "$calc" --separator .) || fail "pivek-calc failed"
after=$(trip 45 | "$calc" --separator .) || fail "pivek-calc failed"

# Qt serves the accessibility bus whether or not a screen reader has asked
# the desktop for it.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$pivek" >"$out/pivek.log" 2>&1 &
pivek_pid=$!
# The check's own waits are its WAIT_SECONDS each.
. "$(dirname "${BASH_SOURCE[0]}")"/../deadline.sh
win=$(timeout "$deadline" xdotool search --sync --onlyvisible --name "^${form_title}\$" | head -n1)
[ -n "$win" ] || fail "the window did not appear"

# The middle of the speed box.
read -r x y w h <<<"$rect_Edit_kmh"
speed_box="$((x + w / 2)) $((y + h / 2))"
timeout 900 /usr/bin/python3 "$check" "$out/facts.json" "$win" "$speed_box" "$before" "$after" 2>&1 |
  tee "$out/atspi.log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "the AT-SPI check failed (exit status $status, see $out/atspi.log)"
