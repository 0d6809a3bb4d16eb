#!/usr/bin/env bash
# pivek on a real X display (a private Xvfb without window manager): the
# window opens at its place with its title and icon, and its first frame on
# the screen already shows the results (no placeholder is ever seen), the
# range and power lines get their colours (read from screenshots), typing
# recalculates, an overflow brings up the error box titled "pivek" and the
# window goes on working after it, and a close request ends the program with
# exit code 0.
#
#   xvfb_test.sh PIVEK X11PROBE FORM_FACTS OUTPUT_FOLDER
#
# The window's place, size, title, controls and colours are the description's
# (FORM_FACTS is the program form-facts, which writes them). Screenshots and
# logs are left in OUTPUT_FOLDER. A missing tool fails the test:
# scripts/install-deps.sh installs them all.
#
# Every wait is for what it needs (a window, a pixel, a process's end) and
# fails only after a deadline that holds on a machine many times slower than
# an idle one; nothing waits for a fixed time.
set -uo pipefail

pivek=$1
probe=$2
form_facts=$3
out=$4

for tool in Xvfb xdotool xwd convert xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "FAIL: $tool is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/*.time

xvfb_pid=""
pivek_pid=""
probe_pid=""
fbdir=$(mktemp -d)
cleanup() {
  for pid in $probe_pid $pivek_pid; do kill "$pid" 2>/dev/null; done
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$fbdir"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
ms_between() { echo $((($2 - $1) / 1000000)); }
. "$(dirname "${BASH_SOURCE[0]}")"/../deadline.sh

# ---- a display of our own: Xvfb picks a free number and reports it --------
# Its screen is also kept in a file (-fbdir): the screenshots are taken from
# there, exactly what the display shows.
. "$(dirname "${BASH_SOURCE[0]}")"/../own_display.sh
start_own_display 1024x768x24 "$out/xvfb.log" -fbdir "$fbdir" || fail "no virtual display"
echo "virtual display $DISPLAY"

# The window's place on the screen and its controls' places in it, from the
# description: form_title, form_bounds, rect_NAME, rgb_COLOUR.
facts=$("$form_facts" --shell) || fail "form-facts failed"
eval "$facts"
read -r win_x win_y win_width win_height <<<"$form_bounds"
read -r x y _ <<<"$rect_Label_reichweite"
range_x=$((win_x + x)) range_y=$((win_y + y))
read -r x y _ <<<"$rect_Label_leistung"
power_x=$((win_x + x)) power_y=$((win_y + y))
# The middle of an edit box, relative to the window.
middle() { # "left top width height"
  local x y w h
  read -r x y w h <<<"$1"
  echo "$((x + w / 2)) $((y + h / 2))"
}
speed_box=$(middle "$rect_Edit_kmh")
battery_box=$(middle "$rect_Edit_akku")
# "r,g,b" and "r g b" of a named colour
rgb() { local name="rgb_$1"; echo "${!name}"; }
comma_rgb() { rgb "$1" | tr ' ' ,; }
green_rgb=$(comma_rgb clGreen) yellow_rgb=$(comma_rgb clYellow) red_rgb=$(comma_rgb clRed)

screenshot() { convert "xwd:$fbdir/Xvfb_screen0" "$out/$1.png"; }

# The distinct colours (r,g,b) in a rectangle of a screenshot.
colours_in() { # name x y w h
  convert "$out/$1.png" -crop "${4}x${5}+$2+$3" +repage -depth 8 -unique-colors txt:- |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | sort -u | tr '\n' ' '
}

# The top two pixel rows of a label, above its letters, are all its colour.
expect_line_colour() { # screenshot what x y colour
  local got
  got=$(colours_in "$1" $(($3 + 1)) "$4" 40 2)
  [ "$got" = "$5 " ] || fail "$2 in $1.png: expected only $5 at $(($3 + 1)),$4 (40x2), saw: $got"
  echo "ok: $2 is $5 in $1.png (40x2 pixels at $(($3 + 1)),$4)"
}

wait_colour() { # x y r g b
  "$probe" wait-colour "$1" "$2" "$3" "$4" "$5" $((deadline * 1000)) >/dev/null
}

type_into() { # "x y" text
  xdotool windowfocus --sync "$win"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$win" $1 click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 25 "$2"
}

# ---- start-up ---------------------------------------------------------------
# The window receives the focus as it opens, so its first frame must already
# show the results. The probe reads the range line's place straight from the
# screen's frame buffer, from before the start until it turns green, and
# lists every colour it showed on the way: only the empty screen's and then
# green. A frame with the placeholders would show the window's background
# there in between. The time at which it turns green is when the first
# results are on the screen.
"$probe" watch-fb "$fbdir/Xvfb_screen0" $((range_x + 2)) $((range_y + 1)) $(rgb clGreen) \
  $((deadline * 1000)) >"$out/range-line.log" &
probe_pid=$!
watching() { [ -s "$out/range-line.log" ] || ! kill -0 "$probe_pid" 2>/dev/null; }
within_deadline watching && [ -s "$out/range-line.log" ] ||
  fail "the probe did not start watching the screen"
start=$(date +%s%N)
"$pivek" >"$out/pivek.log" 2>&1 &
pivek_pid=$!
win=$(timeout "$deadline" xdotool search --sync --onlyvisible --name "^${form_title}\$" | head -n1)
[ -n "$win" ] || fail "the window did not appear"
wait "$probe_pid" || fail "the range line did not turn green after start-up"
probe_pid=""
green=$(tail -n1 "$out/range-line.log" | cut -d' ' -f1)
echo "first results (range line green) $(ms_between "$start" "$green") ms after the start"
shown=$(cut -d' ' -f2 "$out/range-line.log" | tr '\n' ' ')
[ "$(wc -l <"$out/range-line.log")" -eq 2 ] ||
  fail "a frame before the results: the range line showed $shown(see $out/range-line.log)"
echo "ok: the first frame showed the results (range line: $shown)"

title=$(xdotool getwindowname "$win")
[ "$title" = "$form_title" ] || fail "window title: '$title'"
geometry=$(xdotool getwindowgeometry "$win" | tr -s ' \n' ' ')
case "$geometry" in
  *"Position: $win_x,$win_y "*"Geometry: ${win_width}x$win_height"*)
    echo "ok: window at $win_x,$win_y, ${win_width}x$win_height" ;;
  *) fail "window geometry: $geometry" ;;
esac
# The icon follows right after the first frame.
all_icons="Icon (16 x 16) Icon (24 x 24) Icon (256 x 256) Icon (32 x 32) Icon (48 x 48) "
window_icons() {
  icons=$(xprop -len 100000000 -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
  [ "$icons" = "$all_icons" ]
}
within_deadline window_icons || fail "window icon: '$icons', not '$all_icons'"
echo "ok: window icon in sizes 16, 24, 32, 48, 256"

# The first frame has both summary lines in it.
wait_colour $((power_x + 2)) $((power_y + 1)) $(rgb clGreen) || fail "the power line is not green"
screenshot start
expect_line_colour start "range line" "$range_x" "$range_y" "$green_rgb"
expect_line_colour start "power line" "$power_x" "$power_y" "$green_rgb"
bg=$(colours_in start $((win_x + 4)) $((win_y + 4)) 20 10)
echo "window background: $bg"

# ---- typing: speed 45 km/h, then battery 100 Wh -------------------------------
type_into "$speed_box" 45
wait_colour $((power_x + 2)) $((power_y + 1)) $(rgb clRed) || fail "power line did not turn red at 45 km/h"
wait_colour $((range_x + 2)) $((range_y + 1)) $(rgb clYellow) || fail "range line did not turn yellow at 45 km/h"
screenshot speed45
expect_line_colour speed45 "power line at 45 km/h" "$power_x" "$power_y" "$red_rgb"
expect_line_colour speed45 "range line at 45 km/h" "$range_x" "$range_y" "$yellow_rgb"

type_into "$battery_box" 100
wait_colour $((range_x + 2)) $((range_y + 1)) $(rgb clRed) || fail "range line did not turn red at 100 Wh"
screenshot battery100
expect_line_colour battery100 "range line at 100 Wh" "$range_x" "$range_y" "$red_rgb"
expect_line_colour battery100 "power line at 100 Wh" "$power_x" "$power_y" "$red_rgb"

# ---- an overflow: the error box, then the window goes on ----------------------
type_into "$speed_box" 1e3000
box=$(timeout "$deadline" xdotool search --sync --onlyvisible --name '^pivek$' | head -n1)
[ -n "$box" ] || fail "no error box titled 'pivek' after speed 1e3000"
[ "$(xdotool getwindowname "$box")" = pivek ] || fail "error box title: '$(xdotool getwindowname "$box")'"
screenshot errorbox
echo "ok: error box 'pivek' shown"
xdotool windowfocus --sync "$box"
xdotool key Return
box_gone() { ! xdotool search --onlyvisible --name '^pivek$' >/dev/null 2>&1; }
within_deadline box_gone || fail "the error box did not close"
kill -0 "$pivek_pid" 2>/dev/null || fail "pivek ended with the error box"

type_into "$speed_box" 20
wait_colour $((power_x + 2)) $((power_y + 1)) $(rgb clGreen) || fail "power line not green again at 20 km/h"
screenshot after-error
expect_line_colour after-error "power line after the error" "$power_x" "$power_y" "$green_rgb"
expect_line_colour after-error "range line after the error" "$range_x" "$range_y" "$red_rgb"

# ---- closing ends the program -----------------------------------------------
closing=$(date +%s%N)
"$probe" close "$win" || fail "could not send the close request"
ended() { ! kill -0 "$pivek_pid" 2>/dev/null; }
within_deadline ended || fail "pivek still runs $deadline s after the close request"
wait "$pivek_pid"
rc=$?
pivek_pid=""
[ "$rc" -eq 0 ] || fail "pivek ended with exit code $rc"
echo "ok: closed, exit code 0, $(ms_between "$closing" "$(date +%s%N)") ms after the request"
echo "PASS"
