#!/usr/bin/env bash
# The cross-platform check against another system's pivek-calc:
#
#   scripts/compare-xplat.sh OUTDIR NAME OTHER_CALC [RUNNER...]
#
# Builds the Linux x86-64 pivek-calc and the trip generator in build/ (preset
# `default`), or takes them from PIVEK_REFERENCE_BUILD, the folder of another
# build for this machine where they are built (a cross build's host tools,
# e.g. build-windows/host); writes the trip file (over 100 000 trips,
# `tripgen xplat`) and the line numbers of its sections to OUTDIR, and has
# tests/xplat/xplat_compare.sh compare the two programs on it, with the
# decimal comma and with the point.
# OTHER_CALC is started through RUNNER (Wine, qemu-aarch64, node); NAME names
# it in the messages. Then the planner's lines, --sweep and --tour, on a
# sample of the trips (tests/xplat/plan_compare.sh). Fails on any differing
# line.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 3 ] || { echo "usage: scripts/compare-xplat.sh OUTDIR NAME OTHER_CALC [RUNNER...]" >&2; exit 2; }
work=$1
name=$2
other=$3
shift 3

reference=${PIVEK_REFERENCE_BUILD:-build}
if [ -z "${PIVEK_REFERENCE_BUILD:-}" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j"$(nproc)" --target pivek-calc tripgen
fi
tripgen=$reference/tools/tripgen/tripgen

mkdir -p "$work"
trips=$work/trips.tsv
"$tripgen" xplat >"$trips"
# The line numbers of the generator's sections, to count differences by section.
first=1
for s in $("$tripgen" xplat --list); do
  n=$("$tripgen" xplat --section "$s" | wc -l)
  echo "$s $first $((first + n - 1))"
  first=$((first + n))
done >"$work/sections.txt"
status=0
tests/xplat/xplat_compare.sh --sections "$work/sections.txt" --name "$name" "$work" "$trips" \
  "$reference/src/cli/pivek-calc" "$other" "$@" || status=1
echo "== the planner's lines (--sweep, --tour) on a sample of the trips"
tests/xplat/plan_compare.sh --name "$name" "$work/plan" "$trips" "$reference/src/cli/pivek-calc" \
  "$other" "$@" || status=1
exit $status
