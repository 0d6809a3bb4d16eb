#!/usr/bin/env bash
# Cross-builds pivek for 64-bit ARM Linux (AArch64) in build-arm64/ (CMake
# preset `arm64`, Debian's g++-aarch64-linux-gnu, everything linked
# statically): the console program pivek-calc and the tests of the core, the
# calculation and the console front end. Writes dist/linux-arm64/pivek-calc
# (stripped) and checks that it is a static ARM64 program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "== building for ARM64 in build-arm64/ (g++-aarch64-linux-gnu, static)"
cmake --preset arm64 >/dev/null
cmake --build --preset arm64 -j"$(nproc)"

mkdir -p dist/linux-arm64
aarch64-linux-gnu-strip -o dist/linux-arm64/pivek-calc build-arm64/src/cli/pivek-calc
kind=$(file -b dist/linux-arm64/pivek-calc)
case $kind in
  *"ARM aarch64"*"statically linked"*) ;;
  *) echo "FAIL: dist/linux-arm64/pivek-calc is not a static ARM64 program: $kind" >&2; exit 1 ;;
esac
echo "dist/linux-arm64/pivek-calc: $(stat -c %s dist/linux-arm64/pivek-calc) bytes, $kind"
