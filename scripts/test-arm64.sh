#!/usr/bin/env bash
# The ARM64 part of the test command:
#   - builds pivek-calc and the tests for 64-bit ARM Linux
#     (scripts/build-arm64.sh: build-arm64/, dist/linux-arm64/pivek-calc);
#   - runs the core, calculation and console tests and pivek-calc's end-to-end
#     script under qemu-aarch64 through CTest (`ctest --preset arm64`);
#   - the cross-platform check: the Linux x86-64 pivek-calc (build/) and the
#     ARM64 one under qemu-aarch64 must print the same bytes on more than
#     100 000 generated trips, with the decimal comma and with the point
#     (scripts/compare-xplat.sh; outputs and differences in build-arm64/xplat/).
# Every step runs even when an earlier one failed; the exit status says
# whether all passed.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

scripts/build-arm64.sh

status=0
failed=()

echo "== the ARM64 tests under qemu-aarch64"
ctest --preset arm64 -j"$(nproc)" || { status=1; failed+=("ARM64 tests"); }

echo "== the same results on Linux x86-64 and on ARM64"
scripts/compare-xplat.sh build-arm64/xplat "ARM64 (qemu)" dist/linux-arm64/pivek-calc qemu-aarch64 ||
  { status=1; failed+=("cross-platform check"); }

echo "== the ARM64 part took $(($(date +%s) - started)) s"
if [ $status -ne 0 ]; then
  echo "ARM64 part FAILED: ${failed[*]}"
  exit 1
fi
echo "ARM64 part passed"
