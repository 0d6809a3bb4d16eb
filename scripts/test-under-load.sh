#!/usr/bin/env bash
# Runs each test that waits for a window, a screen or a process RUNS times in
# a row (default 10) while stress-ng keeps every core busy with twice as many
# workers as there are cores: the Qt window on a virtual display, through
# the accessibility bus and read by Orca; the Windows window and the installer
# under Wine; the web page in Chromium and Firefox. Prints each run's verdict
# and time and a summary; fails if any run failed. Not part of the test
# command (it takes an hour or more); it builds what it needs first.
#
#   scripts/test-under-load.sh [RUNS] [NAME...]
#
# NAMEs (qt-xvfb qt-atspi qt-orca wine-window wine-installer web-chromium
# web-firefox) pick some of the tests; without, all run.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
runs=${1:-10}
shift $(($# > 0 ? 1 : 0))
picked=" $* "
scripts/install-deps.sh all load
scripts/build.sh || exit 1
scripts/build-windows.sh -DPIVEK_HOST_TEST_TOOLS=ON >/dev/null || exit 1
scripts/build-web.sh -DPIVEK_HOST_TEST_TOOLS=ON >/dev/null || exit 1

log=build/under-load
rm -rf "$log" && mkdir -p "$log"

# The web page's inputs, as scripts/test-web.sh makes them.
web=build-web/webtest-load
mkdir -p "$web"
build-web/host/tests/ui/probes/form-facts --json >"$web/facts.json"
build-web/host/tools/tripgen/tripgen web >"$web/trips.tsv"
(cd tests/ui/web && npm ci --no-audit --no-fund --loglevel=error) || exit 1

export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all
cmake/wine-run.sh "$WINEPREFIX" build-windows/src/cli/pivek-calc.exe --help >/dev/null

# The page's test files, as scripts/test-web.sh runs them.
web_tests=$(sed -n 's/.*--test-reporter=spec \(.*\)) || status=1/\1/p' scripts/test-web.sh)
[ -n "$web_tests" ] || { echo "no web test files found in scripts/test-web.sh" >&2; exit 1; }

# name command...: the tests, each a command that ends with its verdict.
tests=(
  "qt-xvfb|cd build && ctest -R '^ui_xvfb\$' --output-on-failure"
  "qt-atspi|cd build && ctest -R '^ui_atspi\$' --output-on-failure"
  "qt-orca|cd build && ctest -R '^ui_orca\$' --output-on-failure"
  "wine-window|tests/ui/win32/wine_window_test.sh dist/windows/pivek.exe \
     build-windows/tests/ui/probes/winprobe/pivek_winprobe.exe build-windows/host/tests/ui/probes/x11probe \
     build-windows/host/tools/icon/icons build-windows/window-test-load"
  "wine-installer|tests/packaging/windows_installer_test.sh dist/windows/pivek-*-setup.exe \
     build-windows/tests/ui/probes/winprobe/pivek_winprobe.exe build-windows/installer-test-load"
  "web-chromium|cd tests/ui/web && HOME=$PWD/$web/home PIVEK_BROWSER=chromium \
     PIVEK_LANGUAGE=en-US PIVEK_SEPARATOR=. node --test $web_tests"
  "web-firefox|cd tests/ui/web && HOME=$PWD/$web/home PIVEK_BROWSER=firefox \
     PIVEK_LANGUAGE=de-DE PIVEK_SEPARATOR=, node --test $web_tests"
)
export PIVEK_SITE=$PWD/dist/web PIVEK_FACTS=$PWD/$web/facts.json PIVEK_TRIPS=$PWD/$web/trips.tsv
export PIVEK_CALC=$PWD/build-web/host/src/cli/pivek-calc

workers=$((2 * $(nproc)))
stress-ng --cpu "$workers" --quiet &
stress=$!
trap 'kill $stress 2>/dev/null; wineserver -k 2>/dev/null' EXIT
echo "== stress-ng: $workers busy workers on $(nproc) cores"

failures=0
summary=()
for entry in "${tests[@]}"; do
  name=${entry%%|*}
  command=${entry#*|}
  [ "$picked" = "  " ] || [[ $picked == *" $name "* ]] || continue
  passed=0
  times=()
  for i in $(seq 1 "$runs"); do
    mkdir -p "$PWD/$web/home"
    start=$SECONDS
    if (eval "$command") >"$log/$name-$i.log" 2>&1; then
      verdict=passed
      passed=$((passed + 1))
    else
      verdict=FAILED
      failures=$((failures + 1))
    fi
    wineserver -k 2>/dev/null
    times+=($((SECONDS - start)))
    echo "$name run $i: $verdict in $((SECONDS - start)) s (load $(cut -d' ' -f1 /proc/loadavg))"
  done
  summary+=("$name: $passed of $runs passed, times ${times[*]} s")
done
echo "== summary (logs in $log/)"
printf '%s\n' "${summary[@]}"
[ $failures -eq 0 ]
