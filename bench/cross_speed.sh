#!/usr/bin/env bash
# pivek-calc's time per trip on x86-64 and on the other processors this
# machine can run: ARM64 under qemu-aarch64 and WebAssembly under Node.
#
#   bench/cross_speed.sh [RUNS]
#
# Builds pivek-calc in build/, build-arm64/ and build-wasm/ (presets default,
# arm64, wasm) and times each over the everyday trips of the cross-platform
# trip file (the section "realistic" of `tripgen xplat`, 40 000 trips), RUNS times
# (default 5); prints the median wall and processor time per trip and the
# ratio to x86-64. Under qemu and Node the time includes the translation or
# compilation of the program at start, once per run. Reported, never
# asserted: the machine's other work comes and goes during the runs.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}

for preset in default arm64 wasm; do
  cmake --preset $preset >/dev/null
  cmake --build --preset $preset -j"$(nproc)" --target pivek-calc
done
cmake --build --preset default -j"$(nproc)" --target tripgen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/tools/tripgen/tripgen xplat --section realistic >"$work/trips.tsv"
count=$(wc -l <"$work/trips.tsv")

# time_runs NAME COMMAND...: RUNS timed runs, one line "wall cpu" each.
time_runs() {
  local name=$1
  shift
  local lines
  lines=$("$@" --separator . <"$work/trips.tsv" | wc -l)
  [ "$lines" -eq "$count" ] || { echo "$name wrote $lines lines for $count trips" >&2; exit 1; }
  for ((i = 0; i < runs; ++i)); do
    TIMEFORMAT='%R %U %S'
    { time "$@" --separator . <"$work/trips.tsv" >/dev/null; } 2>&1 | awk '{ print $1, $2 + $3 }'
  done >"$work/$name.times"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

time_runs x86-64 build/src/cli/pivek-calc
time_runs arm64 qemu-aarch64 build-arm64/src/cli/pivek-calc
time_runs wasm node build-wasm/src/cli/pivek-calc.js

echo "pivek-calc over $count everyday trips, median of $runs runs:"
printf '  %-28s %13s %13s %10s\n' "" "wall µs/trip" "cpu µs/trip" "cpu ratio"
base=$(cut -d' ' -f2 "$work/x86-64.times" | median)
for entry in "x86-64:x86-64 (native)" "arm64:ARM64 (qemu-aarch64)" "wasm:WebAssembly (Node)"; do
  name=${entry%%:*}
  wall=$(cut -d' ' -f1 "$work/$name.times" | median)
  cpu=$(cut -d' ' -f2 "$work/$name.times" | median)
  awk -v label="${entry#*:}" -v w="$wall" -v c="$cpu" -v n="$count" -v b="$base" \
    'BEGIN { printf "  %-28s %12.2f %12.2f %10.1f\n", label, w * 1e6 / n, c * 1e6 / n, c / b }'
done
