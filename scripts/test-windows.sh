#!/usr/bin/env bash
# The Windows part of the test command:
#   - builds the Windows programs (scripts/build-windows.sh: build-windows/,
#     dist/windows/ with pivek.exe, pivek-calc.exe and the zip, and the check
#     of the imported DLLs);
#   - runs the core, calculation, console and Win32 backend tests built for
#     Windows, and pivek-calc.exe's end-to-end script, under Wine through
#     CTest;
#   - the window: dist/windows/pivek.exe under Wine on a virtual display,
#     driven and read back by a probe (tests/ui/win32/wine_window_test.sh);
#   - the installer: silent install, the installed programs, silent
#     uninstall (tests/packaging/windows_installer_test.sh);
#   - the cross-platform check: the Linux pivek-calc (build-windows/host/) and
#     pivek-calc.exe under Wine on more than 100 000 generated trips must print
#     the same bytes apart from the line ends (tests/xplat/).
# Wine runs in a private prefix, build-windows/wine, whose server is kept
# running for the whole part and ended with `wineserver -k` at its end.
# Every step runs even when an earlier one failed; the exit status says
# whether all passed.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

# With the Linux programs that the tests run beside the Windows ones, built
# in build-windows/host: the reference pivek-calc, tripgen and x11probe.
scripts/install-deps.sh tests
scripts/build-windows.sh -DPIVEK_HOST_TEST_TOOLS=ON
host=build-windows/host

prefix=$PWD/build-windows/wine
wine_run=(cmake/wine-run.sh "$prefix")
export WINEPREFIX=$prefix WINEDEBUG=-all
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
# The first start sets the prefix up (several seconds when it is new). Its
# server is replaced by one that stays until the end of this part and serves
# every program in between. The first program on a new server also starts
# Wine's own background processes, which stay as long as the server and keep
# the standard streams they were given: that start gets /dev/null, so that
# no later program's output pipe is held open by them.
"${wine_run[@]}" build-windows/src/cli/pivek-calc.exe --help >/dev/null
start_lasting_server() {
  stop_wine
  wineserver -p
  "${wine_run[@]}" build-windows/src/cli/pivek-calc.exe --help </dev/null >/dev/null 2>&1
}
start_lasting_server

status=0
failed=()

echo "== the Windows tests under Wine"
ctest --preset windows -j"$(nproc)" || { status=1; failed+=("Windows tests"); }
# The tests of one locale each end the server to start one of their own,
# which ends when idle: a lasting one again for the steps below.
start_lasting_server || { status=1; failed+=("Wine's server after the tests"); }

echo "== the window under Wine on a virtual display"
tests/ui/win32/wine_window_test.sh dist/windows/pivek.exe \
  build-windows/tests/ui/probes/winprobe/pivek_winprobe.exe $host/tests/ui/probes/x11probe \
  $host/tools/icon/icons build-windows/window-test ||
  { status=1; failed+=("window under Wine"); }

echo "== the installer under Wine"
tests/packaging/windows_installer_test.sh dist/windows/pivek-*-setup.exe \
  build-windows/tests/ui/probes/winprobe/pivek_winprobe.exe build-windows/installer-test ||
  { status=1; failed+=("installer under Wine"); }

echo "== the same results on Linux and on Windows"
PIVEK_REFERENCE_BUILD=$host scripts/compare-xplat.sh build-windows/xplat "Windows (Wine)" \
  build-windows/src/cli/pivek-calc.exe "${wine_run[@]}" || { status=1; failed+=("cross-platform check"); }

stop_wine
echo "== the Windows part took $(($(date +%s) - started)) s"
if [ $status -ne 0 ]; then
  echo "Windows part FAILED: ${failed[*]}"
  exit 1
fi
echo "Windows part passed"
