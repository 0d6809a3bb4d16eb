#!/usr/bin/env bash
# The WebAssembly part of the test command:
#   - builds pivek-calc and the tests for WebAssembly as Node programs
#     (scripts/build-wasm.sh: build-wasm/, dist/wasm/pivek-calc.js);
#   - runs the core, calculation and console tests and pivek-calc's end-to-end
#     script under Node through CTest (`ctest --preset wasm`);
#   - the cross-platform check: the Linux x86-64 pivek-calc (build/) and the
#     WebAssembly one under Node must print the same bytes on more than
#     100 000 generated trips, with the decimal comma and with the point
#     (scripts/compare-xplat.sh; outputs and differences in build-wasm/xplat/).
# Every step runs even when an earlier one failed; the exit status says
# whether all passed.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

scripts/build-wasm.sh

status=0
failed=()

echo "== the WebAssembly tests under Node"
ctest --preset wasm -j"$(nproc)" || { status=1; failed+=("WebAssembly tests"); }

echo "== the same results on Linux x86-64 and in WebAssembly"
scripts/compare-xplat.sh build-wasm/xplat "WebAssembly (Node)" dist/wasm/pivek-calc.js node ||
  { status=1; failed+=("cross-platform check"); }

echo "== the WebAssembly part took $(($(date +%s) - started)) s"
if [ $status -ne 0 ]; then
  echo "WebAssembly part FAILED: ${failed[*]}"
  exit 1
fi
echo "WebAssembly part passed"
