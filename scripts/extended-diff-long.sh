#!/usr/bin/env bash
# The long run of the differential test: the software extended real against
# the x87 unit on PAIRS random operand pairs per operation (default 10^8),
# besides the hard cases, bit for bit (value and error kind).
#
#   scripts/extended-diff-long.sh [PAIRS]
#
# Builds the test in Release mode in build-diff/ and runs it; the test
# command runs the same test with 10^6 pairs per operation.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-100000000}
[[ "$pairs" =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/extended-diff-long.sh [PAIRS]" >&2; exit 2; }

scripts/install-deps.sh tests
echo "== building the differential test (Release) in build-diff/"
cmake -S . -B build-diff -DCMAKE_BUILD_TYPE=Release -DPIVEK_WINDOW_SYSTEM=none -DPIVEK_BUILD_TESTS=ON \
  >/dev/null
cmake --build build-diff -j"$(nproc)" --target extended_diff_tests
echo "== $pairs random pairs per operation"
start=$(date +%s)
PIVEK_DIFF_PAIRS=$pairs build-diff/tests/util/extended_diff_tests
echo "== done in $(($(date +%s) - start)) s"
