#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix:
#
#   cmake/wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
#
# The prefix is set up on first use, once, even when several programs start
# at the same time (Wine's first start in a new prefix takes several seconds
# and prints its own notes; later starts reuse the prefix and the running
# wineserver). Wine's debug messages are off; the program's standard streams
# and exit status pass through. End the prefix's wineserver with
#   WINEPREFIX=PREFIX wineserver -k
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]" >&2; exit 2; }
mkdir -p "$1"
WINEPREFIX=$(cd "$1" && pwd)
shift
export WINEPREFIX WINEDEBUG=-all
# A prefix for console programs: no Mono or Gecko installers, no menu entries.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot --init >/dev/null 2>&1 || true
      wineserver --wait 2>/dev/null || true
    fi
  ) 9>"$WINEPREFIX.lock"
  [ -f "$WINEPREFIX/system.reg" ] ||
    { echo "wine-run.sh: could not set up the Wine prefix $WINEPREFIX" >&2; exit 1; }
fi
# Wine's own fonts ("MS Sans Serif", Tahoma, Marlett for the title bar's
# buttons, ...): Debian keeps them outside the prefix (package fonts-wine),
# where Wine 8 does not look; the prefix's Fonts folder gets a copy.
wine_fonts=/usr/share/wine/fonts
prefix_fonts=$WINEPREFIX/drive_c/windows/Fonts
if [ -f "$wine_fonts/sserife.fon" ] && [ ! -f "$prefix_fonts/sserife.fon" ]; then
  (
    flock 9
    mkdir -p "$prefix_fonts"
    cp -n "$wine_fonts"/* "$prefix_fonts/"
  ) 9>"$WINEPREFIX.lock"
fi
# A program that must meet the regional settings of its own locale asks for
# a wineserver of its own (PIVEK_WINE_NEW_SERVER=1): one still running from a
# program of another locale would hand it that locale's settings.
if [ "${PIVEK_WINE_NEW_SERVER:-}" = 1 ]; then
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
fi
# A thread of a Wine process that ends loads libgcc_s.so.1 on its way out (the
# C library unwinds the thread with it). When that load falls into the moment
# the process's main thread exits, the dynamic loader stops the process with
# "Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion ..."
# and status 127, after the program itself has finished. With the library
# loaded from the start, a thread's end adds nothing to the list of loaded
# objects and the exit has nothing to trip over.
export LD_PRELOAD="libgcc_s.so.1${LD_PRELOAD:+:$LD_PRELOAD}"
exec wine "$@"
