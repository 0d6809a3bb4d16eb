#!/usr/bin/env bash
# Start-up to the first results under Wine: pivek.exe against a trivial
# Win32 window built with the same MinGW-w64 (bench/bare_window_win32.cpp),
# in the same run, on a private Xvfb in a Wine desktop, the two programs
# taking turns.
#
#   bench/startup-windows.sh PIVEK.EXE BARE_WINDOW.EXE X11PROBE [RUNS] [RESULTS_FILE]
#
# Each run starts the program with `wine` and reads the screen's frame buffer
# until the range line's place turns green: for pivek.exe that is its first
# frame, which shows the results; for the bare window its one green child
# window at the same place. Then the program is ended. After two runs of each
# to warm the caches, RUNS runs of each
# (default 21); prints every time, the medians and their ratio, pivek / bare,
# and the median of the ratios of the runs side by side; the last line is
# "ratio R", the ratio of the medians. Times are in milliseconds. Wine runs
# in WINEPREFIX (default build-windows/wine), its server kept for the whole
# run and ended with `wineserver -k`; one Wine desktop serves every run, and a
# warning says so if it had to be started anew in between.
#
# The same window with pivek.exe's manifest, pivek_bare_window_manifest_win32
# (built beside the bare window), passed as BARE_WINDOW.EXE, is a second
# reference: it shows what the manifest alone costs. A third,
# pivek_bare_window_controls_win32, adds pivek's edit boxes and labels as
# plain windows with their first texts and fonts, and nothing else of pivek:
# passed as PIVEK.EXE beside the bare window it shows what making the
# controls costs, passed as BARE_WINDOW.EXE beside pivek.exe what pivek does
# beyond them.
#
# For a machine that is busy with other work, two figures other than time on
# the clock, each counted (`perf stat`) over the program's processes, the
# wineserver, the Wine desktop and Xvfb from the start until the place is
# green: with PIVEK_BENCH_CLOCK=cpu the milliseconds of processor time (user
# and system; the time the processes wait for each other and for the
# processor is left out, though a busy machine still slows what they do), with
# PIVEK_BENCH_CLOCK=syscalls the number of system calls, which the load does
# not change (under Wine most of them carry the requests to the wineserver and
# to X). Each run's figures, of the program and the others apart, are added
# to the file PIVEK_BENCH_CPU_LOG if it is set.
set -euo pipefail

[ $# -ge 3 ] || {
  echo "usage: bench/startup-windows.sh PIVEK.EXE BARE_WINDOW.EXE X11PROBE [RUNS] [RESULTS_FILE]" >&2
  exit 2
}
pivek=$(realpath "$1")
bare=$(realpath "$2")
# Built beside the bare window: what keeps the Wine desktop open.
desktop_user=$(dirname "$bare")/pivek_desktop_user_win32.exe
[ -f "$desktop_user" ] || { echo "no $desktop_user" >&2; exit 2; }
probe=$(realpath "$3")
runs=${4:-21}
results=${5:-/dev/null}
cd "$(dirname "$0")/.."
export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wine} WINEDEBUG=-all
# Sets the prefix up on first use, with Wine's fonts.
cmake/wine-run.sh "$WINEPREFIX" cmd /c exit >/dev/null 2>&1 </dev/null

xvfb_pid=""
fbdir=$(mktemp -d)
keeper=""
cleanup() {
  [ -z "$keeper" ] || kill "$keeper" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$fbdir"
}
trap cleanup EXIT

. tests/ui/own_display.sh
start_own_display 1024x768x24 /dev/null -fbdir "$fbdir" -noreset || exit 1
wineserver -k 2>/dev/null || true
wineserver -p

# Both programs in one Wine desktop that fills the screen, as on Windows.
desktop="pivek-bench-$$"
reg=$fbdir/desktop.reg
cat >"$reg" <<EOF
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"$desktop"="1024x768"

[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\$(basename "$pivek")\\Explorer]
"Desktop"="$desktop"

[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\$(basename "$bare")\\Explorer]
"Desktop"="$desktop"

[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\$(basename "$desktop_user")\\Explorer]
"Desktop"="$desktop"
EOF
wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
# The desktop stays open between the runs, as Windows' does: a run times
# the program, not the desktop's start. Wine closes a desktop soon after the
# last program on it has ended, and the next program would start a new one:
# a program that belongs to the desktop and shows nothing stays on it for the
# whole run. It starts the desktop and says "ready" when both are there.
mkfifo "$fbdir/desktop-user"
wine "$desktop_user" >"$fbdir/desktop-user" 2>/dev/null </dev/null &
keeper=$!
read -r -t 60 answer <"$fbdir/desktop-user" && [ "$answer" = ready ] ||
  { echo "the Wine desktop did not start" >&2; exit 1; }
# The processes of Wine desktops in this prefix.
desktop_processes() {
  local pid
  for pid in $(pgrep -f 'explorer.exe /desktop'); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      printf '%s ' "$pid"
  done
  return 0
}
desktop_explorer=$(desktop_processes)

# The range line's place on the screen: the window at 192,124, its client
# area 4,23 further in Wine's frame, the line at 80,332 in it; two pixels in
# and one down, above its letters.
x=$((192 + 4 + 80 + 2))
y=$((124 + 23 + 332 + 1))

# One start: milliseconds until the place is green.
one() {
  local ns
  ns=$("$probe" launch "$fbdir/Xvfb_screen0" "$x" "$y" 0 128 0 20000 wine "$1" 2>/dev/null) ||
    { echo "$1 did not show green at $x,$y" >&2; exit 1; }
  awk -v ns="$ns" 'BEGIN { printf "%.2f", ns / 1e6 }'
  # Let the window disappear before the next start.
  sleep 0.3
}

if [ "${PIVEK_BENCH_CLOCK:-wall}" != wall ]; then
  case $PIVEK_BENCH_CLOCK in
    cpu) figure=task-clock unit="ms of processor time" ;;
    syscalls) figure=raw_syscalls:sys_enter unit="system calls" ;;
    *) echo "PIVEK_BENCH_CLOCK is wall, cpu or syscalls" >&2; exit 2 ;;
  esac
  command -v perf >/dev/null || { echo "PIVEK_BENCH_CLOCK=$PIVEK_BENCH_CLOCK needs perf" >&2; exit 2; }
  # What serves every program: the wineserver, the desktop and the X server;
  # looked up for each run, as the desktop may have been started anew.
  server_pids() {
    local pid servers=$xvfb_pid
    for pid in $(pgrep '^wineserver') $(desktop_processes); do
      { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
        [ -d "/proc/$pid/task" ] && servers+=",$pid"
    done
    echo "$servers"
  }
  events=task-clock,raw_syscalls:sys_enter
  # A count in one of perf's files (-x, output); processor time in milliseconds.
  count() { awk -F, -v event="$2" '$3 == event { printf "%.3f", $1 }' "$1"; }
  # The program runs under perf; the probe's SIGTERM goes on to the program,
  # so that perf writes its count when the program has ended.
  counted=$fbdir/counted.sh
  cat >"$counted" <<'EOF2'
#!/usr/bin/env bash
out=$1
shift
perf stat -x, -e "$PIVEK_EVENTS" -o "$out" -- "$@" &
perf=$!
trap 'kill -TERM $(cat /proc/$perf/task/*/children) 2>/dev/null' TERM
wait $perf || wait $perf
EOF2
  chmod +x "$counted"
  one() {
    local event line program server
    rm -f "$fbdir/program.csv" "$fbdir/servers.csv"
    perf stat -x, -e "$events" -p "$(server_pids)" -o "$fbdir/servers.csv" &
    local watcher=$!
    PIVEK_EVENTS=$events "$probe" launch "$fbdir/Xvfb_screen0" "$x" "$y" 0 128 0 20000 \
      "$counted" "$fbdir/program.csv" wine "$1" >/dev/null 2>&1 ||
      { kill -INT $watcher; echo "$1 did not show green at $x,$y" >&2; exit 1; }
    kill -INT $watcher
    wait $watcher || true
    line=$(basename "$1")
    for event in task-clock raw_syscalls:sys_enter; do
      program=$(count "$fbdir/program.csv" $event)
      server=$(count "$fbdir/servers.csv" $event)
      line+=" $event program $program others $server"
      [ $event != "$figure" ] || awk -v p="$program" -v s="$server" 'BEGIN { printf "%.2f", p + s }'
    done
    echo "$line" >>"${PIVEK_BENCH_CPU_LOG:-/dev/null}"
    sleep 0.3
  }
fi

. bench/taketurns.sh
take_turns "trivial Win32 window under Wine" "pivek.exe under Wine, first results"
# Every run met the same desktop, or the figures say otherwise.
[ "$(desktop_processes)" = "$desktop_explorer" ] ||
  echo "warning: the Wine desktop was started anew during the runs" >&2
