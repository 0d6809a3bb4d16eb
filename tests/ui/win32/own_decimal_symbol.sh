#!/usr/bin/env bash
# A decimal symbol of the user's own choosing, set in the region settings
# (HKEY_CURRENT_USER\Control Panel\International, sDecimal) over a German
# locale: the middle dot "·" (U+00B7, in the ANSI code page 1252 but not in
# UTF-8 as one byte) and the Arabic decimal separator "٫" (U+066B, in no
# Western code page). The window's backend (win32_backend_tests) and
# pivek-calc.exe must both take it as the separator, in UTF-8.
#
#   own_decimal_symbol.sh WINE_RUN PREFIX BACKEND_TESTS.exe PIVEK_CALC.exe
#
# PREFIX is a Wine prefix of this test's own: the changed settings reach no
# other test. One server of its own serves every program of the test, so
# that no program meets a server or a desktop that is shutting down after
# the one before; it is ended at the end.
set -uo pipefail
[ $# -eq 4 ] || { echo "usage: own_decimal_symbol.sh WINE_RUN PREFIX BACKEND_TESTS.exe PIVEK_CALC.exe" >&2; exit 2; }
wine_run=$1 prefix=$2 backend=$3 calc=$4

locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$' ||
  { echo "FAIL: the locale de_DE.UTF-8 is missing (scripts/install-deps.sh tests)"; exit 1; }
# German regional settings; the UTF-8 locale hands Wine the environment and
# the arguments in UTF-8.
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8
unset PIVEK_WINE_NEW_SERVER
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
stop_wine() { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
run() { "$wine_run" "$prefix" "$@"; }

# The first start sets the prefix up and writes the German settings. Its
# server is replaced by one that stays until the end; the first program on
# it starts Wine's background processes, which keep the standard streams
# they were given: that start gets /dev/null, so that they hold no later
# program's output pipe open.
run "$calc" --version >/dev/null 2>&1 </dev/null || { echo "FAIL: pivek-calc.exe does not start"; exit 1; }
stop_wine
WINEPREFIX=$prefix wineserver -p </dev/null >/dev/null 2>&1
run "$calc" --version >/dev/null 2>&1 </dev/null || { echo "FAIL: pivek-calc.exe does not start"; exit 1; }

trip=$'500\t250\t100\t0.5\t300\t20\t100\t0.75\t0.5\t0'
fail=0
for symbol in "·" "٫"; do
  # A registry file in UTF-16 with its byte order mark: regedit takes the
  # text of one in ASCII or UTF-8 for the ANSI code page.
  reg=$prefix/own-decimal-symbol.reg
  { printf '\xFF\xFE'
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\International]\r\n"sDecimal"="%s"\r\n' \
      "$symbol" | iconv -f UTF-8 -t UTF-16LE; } >"$reg"
  run regedit /S "Z:${reg//\//\\}" </dev/null >/dev/null 2>&1 ||
    { echo "FAIL: regedit could not set sDecimal to $symbol"; fail=1; continue; }

  # The window's reading.
  PIVEK_EXPECTED_SEPARATOR=$symbol run "$backend" \
    --gtest_filter=Win32SystemTest.DecimalSeparatorOfTheThreadsLocale </dev/null >"$prefix/backend.log" 2>&1
  status=$?
  if [ $status -eq 0 ]; then
    echo "ok: the window's backend reads $symbol"
  else
    echo "FAIL: the window's backend with sDecimal $symbol ended with status $status:"; cat "$prefix/backend.log"; fail=1
  fi

  # pivek-calc.exe's reading: the results as with --separator given the symbol.
  regional=$(printf '%s\n' "$trip" | run "$calc" 2>&1)
  given=$(printf '%s\n' "$trip" | run "$calc" --separator "$symbol" 2>&1)
  if [ "$regional" = "$given" ] && [[ $regional == *"$symbol"* ]] && printf '%s' "$regional" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
    echo "ok: pivek-calc.exe reads $symbol: $(printf '%s' "$regional" | cut -f5)"
  else
    echo "FAIL: pivek-calc.exe with sDecimal $symbol wrote"
    printf '  %s\n' "$regional"
    echo "  instead of"
    printf '  %s\n' "$given"
    fail=1
  fi
done
exit $fail
