#!/usr/bin/env bash
# Installs what is missing, checks the clang-format style of the sources,
# builds pivek and runs every test through CTest:
# the core, the calculation, the console front end and the window (offscreen
# and on a virtual display); then the core and calculation tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short fuzzing run, the
# Debian package, and last the Windows part: the core, calculation, console
# and Win32 backend tests built with MinGW-w64 and run under Wine, the window
# pivek.exe under Wine on a virtual display, and the same results from the
# Linux and the Windows pivek-calc on over 100 000 generated trips; then the
# same for ARM64 and WebAssembly: the core, calculation and console tests
# under qemu-aarch64 and under Node, and pivek-calc built for each printing
# the same bytes as on x86-64 for those trips; last the web page in headless
# Chromium and Firefox ESR, its results against the Linux pivek-calc's.
# Each of these checks must be there: a missing one fails.
set -euo pipefail
cd "$(dirname "$0")/.."
extras=(scripts/check-format.sh scripts/test-sanitizers.sh scripts/test-fuzz.sh scripts/test-package.sh scripts/test-windows.sh
        scripts/test-arm64.sh scripts/test-wasm.sh scripts/test-web.sh)
for extra in "${extras[@]}"; do
  [ -x "$extra" ] || { echo "FAIL: $extra is missing" >&2; exit 1; }
done
# Each part says how long it took, for docs/testing.md's table.
took() { echo "== $1 took $((SECONDS - $2)) s"; }
start=$SECONDS
scripts/install-deps.sh all
took "installing what is missing" $start
start=$SECONDS
scripts/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)")
took "the Linux build and its CTest tests" $start
for extra in "${extras[@]}"; do
  start=$SECONDS
  "$extra"
  took "$extra" $start
done
