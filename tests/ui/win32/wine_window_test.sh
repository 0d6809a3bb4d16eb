#!/usr/bin/env bash
# pivek.exe under Wine on a private Xvfb: the window as a user meets it.
#
#   wine_window_test.sh PIVEK.EXE PIVEK_WINPROBE.EXE X11PROBE ICON_FOLDER OUTPUT_FOLDER
#
# The program and the probe (pivek_winprobe.exe, which drives the window and
# reads back its controls' texts) run in a Wine desktop of their own that
# fills the virtual screen, so that Wine draws the windows' frames. Checked:
# the icon, version and manifest resources; the window's title, frame, place,
# outer size and program icon; every control's class, place, size, font and
# text; the worked example in the result labels, with the range and power
# lines green in a screenshot; the focus at start-up; the hints; the Tab
# order; typing, pasting, cutting and undoing each recalculating; a text
# longer than 30 000 characters; a battery of 100 Wh turning the range line
# red; labels fitting new texts, an empty one as a blank; an overflow bringing up the error box titled "pivek", closed with
# Return, after which the window goes on and nothing recalculates on
# minimising, restoring or switching programs; scroll bars; closing by Alt+F4,
# the system menu and the close button; the starts maximised and minimised
# without focus; the title "Pivek" of PIVEK.EXE; the decimal comma of German
# regional settings; the text colour on the summary lines under the usual and
# a high-contrast colour scheme; no caption or unit clipped at 96, 120, 144
# and 192 dpi; a quiet start (the first frame shows the results, no black
# places before it) and the time from the start to the first results on the
# screen. Screenshots and the probe's log are left in OUTPUT_FOLDER.
#
# Every wait is for what it needs (an answer of the probe, a window, a
# process's end, pixels on the screen) and lasts until it has come, or fails
# after a deadline that holds on a machine many times slower than an idle
# one; nothing waits for a fixed time.
#
# Runs in the Wine prefix of WINEPREFIX (set up by cmake/wine-run.sh). A
# missing tool fails the test: scripts/install-deps.sh installs them all.
set -uo pipefail

[ $# -eq 5 ] || {
  echo "usage: wine_window_test.sh PIVEK.EXE PIVEK_WINPROBE.EXE X11PROBE ICON_FOLDER OUTPUT_FOLDER" >&2
  exit 2
}
pivek=$(realpath "$1")
winprobe=$(realpath "$2")
x11probe=$(realpath "$3")
icons=$(realpath "$4")
out=$5
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix}"
export WINEDEBUG=-all
# libgcc_s loaded from the start: see cmake/wine-run.sh.
export LD_PRELOAD="libgcc_s.so.1${LD_PRELOAD:+:$LD_PRELOAD}"

for tool in Xvfb convert compare wine wineserver; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "FAIL: $tool is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
mkdir -p "$out"
out=$(realpath "$out")
rm -f "$out"/*.png "$out"/*.log "$out"/PIVEK.EXE

xvfb_pid=""
fbdir=$(mktemp -d)
cleanup() {
  # Programs started later in this prefix get 96 dpi again.
  if [ -f "$out/dpi.reg" ] && ! grep -q 'dword:00000060' "$out/dpi.reg"; then
    sed -i 's/dword:[0-9a-f]*/dword:00000060/' "$out/dpi.reg"
    wine regedit /S "$(winepath -w "$out/dpi.reg" 2>/dev/null)" >/dev/null 2>&1
  fi
  declare -F stop_probe >/dev/null && stop_probe
  [ -f "$out/colours.reg" ] && set_colours usual
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$fbdir"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")"/../deadline.sh

failures=()
fail() {
  echo "FAIL: $*" >&2
  failures+=("$*")
}
die() {
  echo "FAIL: $*" >&2
  exit 1
}

# ---- a display of our own ----------------------------------------------------
width=1280
height=1024
. "$(dirname "${BASH_SOURCE[0]}")"/../own_display.sh
start_own_display "${width}x${height}x24" "$out/xvfb.log" -fbdir "$fbdir" || die "no virtual display"
echo "virtual display $DISPLAY"

# ---- the Wine desktop --------------------------------------------------------
# pivek.exe and the probe run in a Wine desktop of the screen's size (a new
# name for every run: a desktop outlives its display in a running
# wineserver). Wine draws the frames there, as Windows does.
desktop="pivek-test-$$"
winprobe_name=$(basename "$winprobe")
cat >"$out/desktop.reg" <<EOF
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"$desktop"="${width}x${height}"

[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\pivek.exe\\Explorer]
"Desktop"="$desktop"

[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\$winprobe_name\\Explorer]
"Desktop"="$desktop"
EOF
wine regedit /S "$(winepath -w "$out/desktop.reg" 2>/dev/null)" >/dev/null 2>&1 ||
  die "could not register the Wine desktop"

# The screen's density of the programs started from now on (Wine's
# LogPixels); 96 dpi unless a check says otherwise.
set_dpi() {
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$1" \
    >"$out/dpi.reg"
  wine regedit /S "$(winepath -w "$out/dpi.reg" 2>/dev/null)" >/dev/null 2>&1 ||
    die "could not set the density to $1 dpi"
}
set_dpi 96

# ---- the probe ----------------------------------------------------------------
. "$(dirname "${BASH_SOURCE[0]}")"/../probes/winprobe/winprobe.sh
start_probe "$winprobe"

# ---- screenshots ---------------------------------------------------------------
screenshot() { convert "xwd:$fbdir/Xvfb_screen0" "$out/$1.png"; }

# The distinct colours (r,g,b) in a rectangle of a screenshot.
colours_in() { # name x y w h
  convert "$out/$1.png" -crop "${4}x${5}+$2+$3" +repage -depth 8 -unique-colors txt:- |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | sort -u | tr '\n' ' '
}

# The screen shows what a check says, perhaps only after a while: screenshots
# are taken until the check passes or the deadline has passed. A check takes
# the screenshot's name and its own arguments, returns its verdict and says
# what it saw in `seen`.
screen_shows() { # screenshot what check [args...]
  local shot=$1 what=$2 end=$((SECONDS + deadline))
  shift 2
  until screenshot "$shot" && "$1" "$shot" "${@:2}"; do
    if [ "$SECONDS" -ge "$end" ]; then
      fail "$what in $shot.png: $seen"
      return 1
    fi
    sleep 0.1
  done
  echo "ok: $what in $shot.png: $seen"
}

# Checks of a screenshot.
# Only one colour in a rectangle.
only_colour() { # screenshot x y w h rgb
  local got
  got=$(colours_in "$1" "$2" "$3" "$4" "$5")
  seen="expected only $6 at $2,$3 (${4}x$5), saw: $got"
  [ "$got" = "$6 " ]
}
# A summary line (from the probe's last "line" answer: name x y w h rgb ...)
# painted in its colour: its top two pixel rows, above its letters, show only
# that colour.
line_colour() { # screenshot name
  local place x y w h rgb
  place=$(answer_line "line $2") || { seen="no place of $2 in the probe's answer"; return 1; }
  read -r x y w h rgb _ <<<"$place"
  only_colour "$1" "$x" "$y" "$w" 2 "$rgb"
}
# A summary line's letters in a colour: the line shows its background and
# that colour and nothing else (the window's font draws no blends).
line_text() { # screenshot name rgb
  local place x y w h rgb got want
  place=$(answer_line "line $2") || { seen="no place of $2 in the probe's answer"; return 1; }
  read -r x y w h rgb _ <<<"$place"
  got=$(colours_in "$1" "$x" "$y" "$w" "$h")
  want=$(printf '%s\n' "$rgb" "$3" | sort -u | tr '\n' ' ')
  seen="$2 at $x,$y (${w}x$h): expected $3 on $rgb, saw: $got"
  [ "$got" = "$want" ]
}
expect_line() { screen_shows "$1" "$2" line_colour "$2"; }
expect_colour() { screen_shows "$1" "$2" only_colour "${@:3}"; }
# The summary line's text in black or white, whichever reads better on its
# colour: white on the green, black on the yellow and the red.
expect_line_text() { # screenshot name
  local place rgb text
  place=$(answer_line "line $2") || { fail "no place of $2 in the probe's answer"; return; }
  read -r _ _ _ _ rgb _ <<<"$place"
  case $rgb in
    0,128,0) text=255,255,255 ;;
    *) text=0,0,0 ;;
  esac
  screen_shows "$1" "$2's text" line_text "$2" "$text"
}

# ---- the program file ------------------------------------------------------------
probe resources "$(win_path "$pivek")" "$(win_path "$out/icon-256.png")"
if cmp -s "$out/icon-256.png" "$icons/pivek-256.png"; then
  echo "ok: the 256-pixel icon image is the Linux one, byte for byte"
else
  fail "the 256-pixel icon image differs from $icons/pivek-256.png"
fi

# ---- start-up -----------------------------------------------------------------------
probe start "$(win_path "$pivek")"
echo "window after $(value window_ms) ms, first results after $(value results_ms) ms"
probe window normal
# The window's place on the screen, which the probe has checked against the
# description.
read -r win_x win_y _ <<<"$(answer_line outer)"
client=$(answer_line client)
read -r cx cy cw ch <<<"$client"
read -r _ btnface _ window _ caption <<<"$(answer_line colours)"
probe controls initial
# Where Edit_pn stands in the client area (checked against the description
# just now).
probe geometry
read -r pn_x pn_y _ <<<"$(answer_line "rect Edit_pn")"
probe focus Edit_akku
probe results
# Where the range line stands on the screen: it turns green with the first
# results (see the start-up time at the end).
read -r range_x range_y _ <<<"$(answer_line "line Label_reichweite")"
expect_line start Label_leistung
expect_line start Label_reichweite
expect_line_text start Label_leistung
expect_line_text start Label_reichweite
# The window's background between the rows, and inside an edit box.
expect_colour start "window background" $((cx + 4)) $((cy + 4)) 100 10 "$btnface"
expect_colour start "background of Edit_pn" $((cx + pn_x + 4)) $((cy + pn_y + 3)) 41 2 "$window"

# The program icon on the title bar: the Linux 16-pixel image over the
# title bar's colour, found in the bar's left end.
convert -size 16x16 "xc:rgb($caption)" "$icons/pivek-16.png" -composite "$out/icon-16-on-caption.png"
title_icon() { # screenshot
  local search score
  convert "$out/$1.png" -crop "40x$((cy - win_y + 2))+$win_x+$win_y" +repage "$out/title-$1.png"
  if search=$(compare -metric RMSE -subimage-search "$out/title-$1.png" \
      "$out/icon-16-on-caption.png" null: 2>&1); then :; fi
  score=$(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$search" | head -n1)
  seen="RMSE ${score:-none} against the Linux image ($search)"
  [ -n "$score" ] && awk -v s="$score" 'BEGIN { exit !(s < 0.06) }'
}
screen_shows start "the program icon on the title bar" title_icon
# No caption or unit is clipped: each label is as wide as its letters.
probe unclipped 96

# What a screen reader reads of the window and every control.
probe accessible

# Once the typing pauses, a screen reader hears the range and power lines
# with their colours in words, once per pause: under Wine, which has no UI
# Automation notifications, as a polite live region's change (the probe's
# log says what it read).
probe announcement Edit_kmh 45
probe announcement Edit_akku 100
probe announcement Edit_kmh 20
probe announcement Edit_akku 500

# ---- hints ------------------------------------------------------------------------
for label in Label_akku Label_vwind Label_leistung Label_reichweite; do probe hint "$label"; done
screenshot hint
for control in Edit_kmh Label_vwu Label_eakku Label6; do probe no-hint "$control"; done

# ---- the keyboard ---------------------------------------------------------------------
probe taborder
probe click Edit_kmh
# Each result line that gets a new text tells the screen reader.
probe listen
probe type Edit_akku 100
probe announced
probe results
expect_line battery100 Label_reichweite
expect_line battery100 Label_leistung
expect_line_text battery100 Label_reichweite
# The result labels have new texts: each fits its new text, keeping its left edge.
probe controls
# The screen reader hears the range line's new colour.
probe accessible

# A battery of 1e4000 Wh: a range line of some 4 000 characters, drawn to
# its end. Scrolled there, the last 30 pixels of the line show its digits.
probe type Edit_akku 1e4000
probe long-line
# Pixels of the letters (those not of the line's colour, which its top row
# shows) in the last 30 columns of a line.
letters_at_end() { # screenshot x y w h
  local pixels background letters
  pixels=$(convert "$out/$1.png" -crop "30x${5}+$(($2 + $4 - 30))+$3" +repage -depth 8 txt:- |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*,[0-9]*,[0-9]*\).*/\1/p')
  background=$(head -n1 <<<"$pixels")
  letters=$(grep -c -v -x "$background" <<<"$pixels")
  seen="$letters pixels of letters on $background in its last 30 columns"
  [ "$letters" -gt 20 ]
}
if visible=$(answer_line "visible Label_reichweite"); then
  read -r lx ly lw lh _ <<<"$visible"
  screen_shows long-line "the long range line drawn to its end" letters_at_end "$lx" "$ly" "$lw" "$lh"
else
  fail "the probe did not scroll the range line's end into view"
fi
probe type Edit_akku 100
# The area that the scroll bars reach shrinks back with the range line.
probe no-scroll-bars
probe controls
# No rated power: the power line is emptied and keeps its colour, a block
# of one blank's width.
probe type Edit_pn 0
probe results
expect_line power0 Label_leistung
probe controls
probe type Edit_pn 250
probe paste Edit_kmh 45
probe results
expect_line speed45 Label_leistung
expect_line_text speed45 Label_leistung
probe undo Edit_kmh
probe cut Edit_kmh
probe undo Edit_kmh
probe paste-long Edit_kmh 40000
case "${answer[*]}" in
  *"the box holds 40000"*) echo "ok: the box holds all 40000 characters" ;;
  *) fail "the box does not hold 40000 characters: ${answer[*]}" ;;
esac
probe empty Edit_kmh
probe type Edit_kmh 20

# ---- an overflow: the error box -----------------------------------------------------------
probe type Edit_kmh 1e3000
[ "$result" = "ok error Gleitkommaüberlauf" ] || fail "typing 1e3000: $result"
probe errorbox pivek
# Red pixels in a rectangle.
red_in() { # screenshot x y w h
  local red
  red=$(convert "$out/$1.png" -crop "${4}x${5}+$2+$3" +repage -depth 8 txt:- |
    grep -c -E ': \((2[0-9][0-9]),([0-9]|[1-7][0-9]),([0-9]|[1-7][0-9])\)')
  seen="$red red pixels in ${4}x$5 at $2,$3"
  [ "$red" -gt 20 ]
}
if icon=$(answer_line icon); then
  read -r ix iy iw ih <<<"$icon"
  screen_shows errorbox "the box's red error icon" red_in "$ix" "$iy" "$iw" "$ih"
fi
probe close-box
probe no-recalculation
# Ctrl+A selects the text; the edit control reports a change, but the text
# is the same: nothing recalculates, no error box.
probe select-all Edit_kmh
probe type Edit_kmh 20
probe results
expect_line after-error Label_leistung
expect_line after-error Label_reichweite

# ---- scroll bars, closing --------------------------------------------------------------------
probe scroll
probe close alt-f4

probe start "$(win_path "$pivek")" max
probe window max
probe results
expect_line maximised Label_reichweite
probe close system-menu

probe start "$(win_path "$pivek")" min-noactive
probe window min
probe placeholders
probe activate
probe focus Edit_akku
probe window normal
probe close button

# ---- the title from the program file's name; German regional settings -------------------------
cp "$pivek" "$out/PIVEK.EXE"
probe start "$(win_path "$out/PIVEK.EXE")"
probe type Edit_kmh 1e3000
probe errorbox Pivek
probe close-box
probe close alt-f4

# The regional settings come from the program's own start (Wine takes them
# from the Linux locale of the process that it starts).
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 wine "$pivek" >"$out/pivek-german.log" 2>&1 &
german=$!
probe attach ,
probe results
expect_line german Label_reichweite
probe close alt-f4
wait "$german"

# ---- a high-contrast colour scheme ---------------------------------------------------------------
# Light text on a dark window (as Windows' high-contrast schemes have it):
# the summary lines' text still reads on their own colours, white on the
# green, black on the yellow and the red, whatever the scheme's text colour.
# The scheme is the prefix's; programs read it when they start.
scheme_values=(Window WindowText ButtonFace ButtonText)
colours_key='HKCU\Control Panel\Colors'
set_colours() { # usual|contrast
  local name i=0 contrast=("0 0 0" "255 255 255" "0 0 0" "255 255 255")
  if [ "$1" = contrast ]; then
    # What the prefix had, to be put back.
    : >"$out/colours.reg"
    for name in "${scheme_values[@]}"; do
      wine reg query "$colours_key" /v "$name" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$name *REG_SZ *\(.*\)$/$name=\1/p" >>"$out/colours.reg"
    done
    for name in "${scheme_values[@]}"; do
      wine reg add "$colours_key" /v "$name" /d "${contrast[i]}" /f >/dev/null 2>&1 ||
        die "could not set the colour $name"
      i=$((i + 1))
    done
  else
    for name in "${scheme_values[@]}"; do
      local old
      old=$(sed -n "s/^$name=//p" "$out/colours.reg")
      if [ -n "$old" ]; then
        wine reg add "$colours_key" /v "$name" /d "$old" /f >/dev/null 2>&1
      else
        wine reg delete "$colours_key" /v "$name" /f >/dev/null 2>&1
      fi
    done
    rm -f "$out/colours.reg"
  fi
}
set_colours contrast
probe start "$(win_path "$pivek")"
probe results
expect_line_text contrast-green Label_reichweite
probe type Edit_kmh 45
probe results
expect_line_text contrast-yellow Label_reichweite
expect_line_text contrast-yellow Label_leistung
probe close alt-f4
set_colours usual

# ---- denser screens ----------------------------------------------------------------------------
# The system's message that the window moved to a screen of 144 dpi: the
# window takes the suggested rectangle and lays its controls out again.
probe start "$(win_path "$pivek")"
probe geometry
geometry96=$(printf '%s\n' "${answer[@]}")
probe density-change 144
probe geometry
moved144=$(printf '%s\n' "${answer[@]}" | grep '^rect ')
probe accessible
probe close alt-f4

# Started at 120, 144 and 192 dpi: every control grows, the summary lines
# too, and no caption or unit loses a letter.
line_height() { sed -n "s/^rect $1 [-0-9]* [-0-9]* [0-9]* \([0-9]*\)$/\1/p" <<<"$2"; }
for dpi in 120 144 192; do
  set_dpi "$dpi"
  probe start "$(win_path "$pivek")"
  # The probe runs at 96 dpi, with the fonts of that density: one started
  # now has pivek's, and measures its labels' letters.
  printf '%s\n' attach "unclipped $dpi" quit | wine "$winprobe" 2>&1 | tr -d '\r' \
    >"$out/probe-$dpi.log"
  sed 's/^/  /' "$out/probe-$dpi.log" >>"$out/probe.log"
  if [ "$(grep -c '^ok' "$out/probe-$dpi.log")" = 2 ]; then
    echo "ok: $(tail -n2 "$out/probe-$dpi.log" | head -n1)"
  else
    grep -v '^ok' "$out/probe-$dpi.log" | sed 's/^/    /'
    fail "labels cut letters off at $dpi dpi (see $out/probe-$dpi.log)"
  fi
  probe geometry
  geometry=$(printf '%s\n' "${answer[@]}")
  # The window keeps its outer size; the lower lines are reached by
  # scrolling.
  probe results
  screenshot "dpi$dpi"
  probe close alt-f4
  for line in Label_leistung Label_reichweite; do
    h96=$(line_height "$line" "$geometry96")
    h=$(line_height "$line" "$geometry")
    if [ -z "$h96" ] || [ -z "$h" ]; then
      fail "no height of $line at $dpi dpi"
    elif [ "$dpi" -ge 144 ] && [ $((h * 10)) -lt $((h96 * 13)) ]; then
      fail "$line is $h pixels high at $dpi dpi, less than 1.3 times its $h96 at 96 dpi"
    elif [ "$h" -le "$h96" ]; then
      fail "$line is $h pixels high at $dpi dpi, no higher than its $h96 at 96 dpi"
    else
      echo "ok: $line is $h pixels high at $dpi dpi, $h96 at 96 dpi"
    fi
  done
  if [ "$dpi" = 144 ]; then
    if [ "$(grep '^rect ' <<<"$geometry")" = "$moved144" ]; then
      echo "ok: moved to 144 dpi, every control stands as in a start at 144 dpi"
    else
      fail "moved to 144 dpi, the controls differ from a start there:"
      diff <(echo "$moved144") <(grep '^rect ' <<<"$geometry") | sed 's/^/    /'
    fi
  fi
done
set_dpi 96

# ---- a quiet start, and its time ----------------------------------------------------------------
# From the command `wine pivek.exe` to the range line's pixels turning green,
# read from Xvfb's frame buffer: every colour that the range line's place and
# the inside of Edit_akku show on the screen from before the start. Each goes
# from the desktop's colour straight to its own (green, the box's white):
# the first frame shows the results, and no control's place shows black or
# the placeholders' grey before it.
watch_place() { # log x y r g b
  "$x11probe" watch-fb "$fbdir/Xvfb_screen0" "$2" "$3" "$4" "$5" "$6" $((deadline * 1000)) \
    >"$out/$1"
}
# Until a watch has read its place's first colour (or has ended).
watch_begun() { [ -s "$out/$1" ] || ! kill -0 "$2" 2>/dev/null; } # log pid
watching() { within_deadline watch_begun "$1" "$2" && [ -s "$out/$1" ]; }
# The colours a place showed, from the first to the last.
colours_seen() { cut -d' ' -f2 "$out/$1" | tr '\n' ' '; }
times=()
for run in 1 2 3 4 5; do
  watch_place "range-$run.log" $((range_x + 2)) $((range_y + 1)) 0 128 0 &
  range_watch=$!
  watch_place "box-$run.log" $((cx + 180 + 40)) $((cy + 20 + 10)) 255 255 255 &
  box_watch=$!
  watching "range-$run.log" "$range_watch" && watching "box-$run.log" "$box_watch" ||
    { fail "the screen's watch did not start in run $run"; break; }
  started=$(date +%s%N)
  wine "$pivek" >"$out/pivek-timed.log" 2>&1 &
  timed=$!
  wait "$range_watch" || { fail "the range line did not turn green in run $run"; break; }
  wait "$box_watch" || { fail "Edit_akku did not turn white in run $run"; break; }
  green=$(tail -n1 "$out/range-$run.log" | cut -d' ' -f1)
  times+=($(((green - started) / 1000000)))
  for place in range box; do
    if [ "$(wc -l <"$out/$place-$run.log")" -le 2 ]; then
      echo "ok: run $run, the $place's place showed $(colours_seen "$place-$run.log")"
    else
      fail "run $run: the $place's place showed $(colours_seen "$place-$run.log")on the way"
    fi
  done
  probe attach
  probe close system-menu
  wait "$timed"
done
if [ ${#times[@]} -eq 5 ]; then
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
  echo "start-up to the first results on the screen: ${times[*]} ms, median $median ms"
fi

if [ ${#failures[@]} -ne 0 ]; then
  echo "FAILED: ${#failures[@]} checks (probe log: $out/probe.log)"
  exit 1
fi
echo "PASS"
