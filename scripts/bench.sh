#!/usr/bin/env bash
# Builds pivek in Release mode in build-bench/ with the benchmarks and runs
# them all, then prints a table of the medians next to the speed goals:
#   - reading and formatting numbers, and one whole recalculation through the
#     in-memory window (Google Benchmark, 5 repetitions);
#   - pivek-calc over a million generated trips (hyperfine, 5 runs);
#   - the window's work per keystroke (QBENCHMARK, median of 5), and its
#     start-up to the first results against a bare Qt 6 window on Xvfb
#     (bench/startup.sh, 21 runs each), when the window is built.
# The goals are reported, not enforced: the exit status only says whether
# everything built and ran. Results are kept in build-bench/results/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh tests

window=none
[ -f src/ui/CMakeLists.txt ] && window=qt
echo "== building in build-bench/ (Release, window: $window)"
cmake --preset bench -DPIVEK_WINDOW_SYSTEM=$window >/dev/null
cmake --build --preset bench -j"$(nproc)" --target pivek_bench tripgen pivek-calc
keystroke=""
startup=""
if [ $window = qt ]; then
  if cmake --build --preset bench -j"$(nproc)" --target pivek_keystroke_bench; then
    keystroke=build-bench/bench/pivek_keystroke_bench
  else
    echo "note: the keystroke benchmark did not build; it is left out"
  fi
  if cmake --build --preset bench -j"$(nproc)" --target pivek pivek_bare_window x11probe; then
    startup=yes
  else
    echo "note: the start-up benchmark did not build; it is left out"
  fi
fi

results=build-bench/results
mkdir -p "$results"

echo
echo "== numbers and recalculations (Google Benchmark)"
build-bench/bench/pivek_bench --benchmark_repetitions=5 --benchmark_min_time=0.2 \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$results/pivek_bench.csv" --benchmark_out_format=csv

echo
echo "== pivek-calc over a million generated trips"
trips=$results/trips-1m.tsv
if [ ! -s "$trips" ] || [ build-bench/tools/tripgen/tripgen -nt "$trips" ]; then
  build-bench/tools/tripgen/tripgen bench --count 1000000 >"$trips"
fi
lines=$(wc -l <"$trips")
# One result line per trip, or the timing means nothing.
written=$(build-bench/src/cli/pivek-calc --separator . <"$trips" | wc -l)
[ "$written" -eq "$lines" ] ||
  { echo "pivek-calc wrote $written lines for $lines trips" >&2; exit 1; }
calc="build-bench/src/cli/pivek-calc --separator . <$trips >/dev/null"
calc_seconds=""
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 1 --runs 5 --export-json "$results/pivek-calc.json" "$calc"
  calc_seconds=$(tr -d ' \n' <"$results/pivek-calc.json" | sed -n 's/.*"median":\([0-9.eE+-]*\).*/\1/p')
else
  times=()
  for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    sh -c "$calc"
    times+=("$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')")
  done
  calc_seconds=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 3p)
  echo "5 runs, median ${calc_seconds} s"
fi

echo
echo "== pivek-calc --sweep kmh=5:45:1 over the first 25 000 of those trips"
sweep_trips=$results/trips-25k.tsv
head -n 25000 "$trips" >"$sweep_trips"
sweep_lines=$(($(wc -l <"$sweep_trips") * 41))
sweep_seconds=()
for plan in "--sweep kmh=5:45:1" "--sweep kmh=5:45:1 --tour 60:20"; do
  written=$(build-bench/src/cli/pivek-calc --separator . $plan <"$sweep_trips" | wc -l)
  [ "$written" -eq "$sweep_lines" ] ||
    { echo "pivek-calc $plan wrote $written lines for $sweep_lines" >&2; exit 1; }
  json=$results/pivek-calc-${plan//[^a-z0-9]/_}.json
  if command -v hyperfine >/dev/null; then
    hyperfine --warmup 1 --runs 5 --export-json "$json" \
      "build-bench/src/cli/pivek-calc --separator . $plan <$sweep_trips >/dev/null"
    sweep_seconds+=("$(tr -d ' \n' <"$json" | sed -n 's/.*"median":\([0-9.eE+-]*\).*/\1/p')")
  else
    start=$(date +%s.%N)
    build-bench/src/cli/pivek-calc --separator . $plan <"$sweep_trips" >/dev/null
    sweep_seconds+=("$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')")
  fi
done

keystroke_us=""
change_us=""
if [ -n "$keystroke" ]; then
  echo
  echo "== the window's work per keystroke (QBENCHMARK, offscreen)"
  # At least half a second per measurement, so that total / iterations has
  # three digits; the median of five measurements.
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$keystroke" -median 5 -minimumtotal 500 |
    tee "$results/keystroke.txt"
  # "RESULT : KeystrokeBenchmark::name():" followed by
  # "N msecs per iteration (total: T, iterations: I)"; T / I in microseconds.
  per_iteration() {
    awk -v name="$1" '/^RESULT/ && index($0, "::" name "()") {
        getline
        gsub(/[(),]/, " ")
        for (i = 1; i <= NF; ++i) {
          if ($i == "total:") total = $(i + 1)
          if ($i == "iterations:") iterations = $(i + 1)
        }
        if (iterations > 0) printf "%.2f", total * 1000 / iterations
        exit
      }' "$results/keystroke.txt"
  }
  keystroke_us=$(per_iteration typeDigitInSpeedBox)
  change_us=$(per_iteration speedChangeEvent)
fi

startup_ratio=""
startup_paired=""
startup_ms=""
if [ -n "$startup" ]; then
  echo
  echo "== start-up to the first results, against a bare Qt 6 window (Xvfb)"
  bench/startup.sh build-bench/src/ui/pivek build-bench/bench/pivek_bare_window \
    build-bench/bench/x11probe 21 "$results/startup.txt"
  startup_ratio=$(sed -n 's/^ratio //p' "$results/startup.txt")
  startup_paired=$(sed -n 's/^median of the ratios run by run: //p' "$results/startup.txt")
  startup_ms=$(sed -n 's/^pivek, first results, median of [0-9]*: \(.*\) ms$/\1/p' "$results/startup.txt")
fi

# ---- the table
echo
echo "== summary (medians on $(nproc) cores, $(date -u +%Y-%m-%d))"
printf '%-48s %14s   %s\n' benchmark median goal
# Google Benchmark's CSV: name,iterations,real_time,cpu_time,time_unit,...
awk -F, '
  NR == 1 || $1 !~ /_median"?$/ { next }
  {
    name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/^BM_/, "", name)
    t = $3; unit = $5
    ns = unit == "ns" ? t : unit == "us" ? t * 1e3 : unit == "ms" ? t * 1e6 : t * 1e9
    shown = ns < 1000 ? sprintf("%.1f ns", ns) : sprintf("%.3f us", ns / 1000)
    goal = ""
    if (name ~ /^Calculate[\/_]/) goal = (ns < 2000 ? "< 2 us: met" : "< 2 us: NOT met")
    printf "%-48s %14s   %s\n", name, shown, goal
  }' "$results/pivek_bench.csv"
if [ -n "$calc_seconds" ]; then
  rate=$(awk -v s="$calc_seconds" -v n="$lines" 'BEGIN { printf "%.0f", n / s }')
  verdict=$(awk -v s="$calc_seconds" 'BEGIN { print (s < 3 ? "met" : "NOT met") }')
  printf '%-48s %14s   %s\n' "pivek-calc, $lines trips ($rate lines/s)" \
    "$(printf '%.3f s' "$calc_seconds")" "< 3 s: $verdict"
fi
names=("pivek-calc --sweep kmh=5:45:1" "  the same with --tour 60:20")
for i in 0 1; do
  [ -n "${sweep_seconds[$i]:-}" ] || continue
  rate=$(awk -v s="${sweep_seconds[$i]}" -v n="$sweep_lines" 'BEGIN { printf "%.0f", n / s }')
  printf '%-48s %14s   %s\n' "${names[$i]}, $sweep_lines lines" \
    "$(printf '%.3f s' "${sweep_seconds[$i]}")" "$rate lines/s (reported, no goal)"
done
if [ -n "$keystroke_us" ]; then
  printf '%-48s %14s   %s\n' "window: key press to label texts" "$(printf '%.1f us' "$keystroke_us")" \
    "far below perception (~10 ms)"
fi
if [ -n "$change_us" ]; then
  printf '%-48s %14s\n' "window: change event to label texts" "$(printf '%.1f us' "$change_us")"
fi
if [ -n "$startup_ratio" ]; then
  verdict=$(awk -v r="$startup_ratio" 'BEGIN { print (r <= 1.1 ? "met" : "NOT met") }')
  printf '%-48s %14s   %s\n' "start-up to first results / bare Qt window" \
    "$startup_ratio" "<= 1.1: $verdict (run by run: $startup_paired; pivek $startup_ms ms)"
fi
