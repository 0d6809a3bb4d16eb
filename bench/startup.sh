#!/usr/bin/env bash
# Start-up to the first results: pivek against a bare Qt 6 window, in the
# same run on a private Xvfb (no window manager), the runs of the two
# programs taking turns.
#
#   bench/startup.sh PIVEK BARE_WINDOW X11PROBE [RUNS] [RESULTS_FILE]
#
# Each run starts the program and reads the screen's frame buffer until the
# range line's place turns green: for pivek that is its first frame, which
# shows the results; for the bare window (bench/bare_window.cpp) its one
# green label at the same place. Then the program is ended. After two runs
# of each to warm the caches, RUNS runs of each (default 21); prints every
# time, the medians and their ratio, pivek / bare, and the median of the
# ratios of the runs side by side (less disturbed by other work on the
# machine, which comes and goes); the last line is "ratio R", the ratio of
# the medians. Times are in milliseconds.
#
# A third reference, pivek_bare_window_controls (bench/bare_window_controls.cpp,
# built beside the bare window), adds pivek's edit boxes and labels as plain
# widgets with their first texts in the window's fonts, and nothing else of
# pivek: passed as PIVEK beside the bare window it shows what making the
# controls costs, passed as BARE_WINDOW beside pivek what pivek does beyond
# them.
set -euo pipefail

[ $# -ge 3 ] || { echo "usage: bench/startup.sh PIVEK BARE_WINDOW X11PROBE [RUNS] [RESULTS_FILE]" >&2; exit 2; }
pivek=$1
bare=$2
probe=$3
runs=${4:-21}
results=${5:-/dev/null}

for tool in Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done

xvfb_pid=""
fbdir=$(mktemp -d)
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$fbdir"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")"/../tests/ui/own_display.sh
start_own_display 1024x768x24 /dev/null -fbdir "$fbdir" -noreset || exit 1
export QT_QPA_PLATFORM=xcb LC_ALL=C LANG=C

# The range line's place on the screen: pivek's window at 192,124, the line
# at 80,332 in it; two pixels in and one down, above its letters.
x=$((192 + 80 + 2))
y=$((124 + 332 + 1))

# One start: milliseconds until the place is green. The screen is cleared
# between runs by the program's end (the root window is black).
one() {
  local ns
  ns=$("$probe" launch "$fbdir/Xvfb_screen0" "$x" "$y" 0 128 0 15000 "$1" 2>/dev/null) ||
    { echo "$1 did not show green at $x,$y" >&2; exit 1; }
  awk -v ns="$ns" 'BEGIN { printf "%.2f", ns / 1e6 }'
  # Let the window disappear before the next start.
  sleep 0.2
}

. "$(dirname "$0")/taketurns.sh"
take_turns "bare Qt 6 window" "pivek, first results"
