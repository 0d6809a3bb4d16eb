#!/usr/bin/env bash
# Fuzzes pivek's reading of typed numbers, its number formatting and whole
# recalculations with libFuzzer, under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang).
#
#   scripts/fuzz-long.sh SECONDS [JOBS]
#
# Builds the targets in build-fuzz/ and runs every one of them for SECONDS,
# JOBS of them at a time (default: one per core). Each target starts from its
# seed inputs in tests/fuzz/corpus/<target>/ and from what earlier runs
# learned in tests/fuzz/work/<target>/corpus/ (kept out of git), which grows.
# Its log is tests/fuzz/work/<target>/fuzz.log.
#
# A crash, a sanitizer report, a leak, an input taking longer than
# PIVEK_FUZZ_TIMEOUT seconds (default 10) or a run above 2 GB fails the run
# (exit status 1); the input that did it is left in
# tests/fuzz/work/<target>/artifacts/. PIVEK_FUZZ_TARGETS="a b" restricts the
# run to the named targets (names without the fuzz_ prefix).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: scripts/fuzz-long.sh SECONDS [JOBS]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
seconds=$1
jobs=${2:-$(nproc)}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || usage
timeout=${PIVEK_FUZZ_TIMEOUT:-10}

scripts/install-deps.sh tests
echo "== building the fuzz targets (clang, libFuzzer, ASan, UBSan) in build-fuzz/"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

bindir=build-fuzz/tests/fuzz
if [ -n "${PIVEK_FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$PIVEK_FUZZ_TARGETS"
else
  # One target per tests/fuzz/fuzz_<name>.cpp; a binary left over from a
  # target that no longer exists is not run.
  targets=()
  for src in tests/fuzz/fuzz_*.cpp; do
    [ -e "$src" ] && targets+=("$(basename "$src" .cpp | sed 's/^fuzz_//')")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets found in tests/fuzz/" >&2; exit 1; }

# Options of each target: the longest input worth trying and its dictionary.
target_options() {
  case "$1" in
    parse_number) echo "-max_len=8192 -dict=tests/fuzz/numbers.dict" ;;
    format_number) echo "-max_len=16" ;;
    calculate) echo "-max_len=4096 -dict=tests/fuzz/numbers.dict" ;;
    trip_stream) echo "-max_len=4096 -dict=tests/fuzz/numbers.dict" ;;
    plan) echo "-max_len=4096 -dict=tests/fuzz/numbers.dict" ;;
    soft_extended) echo "-max_len=20" ;;
    *) echo "-max_len=4096" ;;
  esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:check_initialization_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_target() {
  local t=$1 work=tests/fuzz/work/$1
  local bin=$bindir/fuzz_$t
  mkdir -p "$work/corpus" "$work/artifacts"
  rm -f "$work/rc"
  local dirs=("$work/corpus")
  [ -d "tests/fuzz/corpus/$t" ] && dirs+=("tests/fuzz/corpus/$t")
  local rc=0
  # shellcheck disable=SC2046
  "$bin" $(target_options "$t") -max_total_time="$seconds" -timeout="$timeout" \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "${dirs[@]}" >"$work/fuzz.log" 2>&1 || rc=$?
  # A run that ends without libFuzzer's closing line did not finish cleanly.
  if [ $rc -eq 0 ] && ! grep -q '^Done [0-9]* runs' "$work/fuzz.log"; then rc=99; fi
  echo $rc >"$work/rc"
}

echo "== fuzzing ${targets[*]}: ${seconds} s each, ${jobs} at a time"
for t in "${targets[@]}"; do
  [ -x "$bindir/fuzz_$t" ] || { echo "no such fuzz target: $t" >&2; exit 1; }
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$t" &
done
wait

# Figures from a log; empty when the run stopped before printing them.
stat_of() { sed -n "s/^stat::$2: *//p" "$1" 2>/dev/null | tail -1; }
last_of() { { grep -Eo "$2: [0-9]+" "$1" 2>/dev/null || true; } | tail -1 | cut -d' ' -f2; }

failed=()
printf '\n%-15s %8s %12s %10s %6s %8s %8s  %s\n' target seconds runs exec/s cov corpus rss_mb result
for t in "${targets[@]}"; do
  work=tests/fuzz/work/$t
  log=$work/fuzz.log
  rc=$(cat "$work/rc" 2>/dev/null || echo 98)
  runs=$(stat_of "$log" number_of_executed_units)
  speed=$(stat_of "$log" average_exec_per_sec)
  rss=$(stat_of "$log" peak_rss_mb)
  cov=$(last_of "$log" cov)
  corpus=$(last_of "$log" corp)
  result=ok
  [ "$rc" -eq 0 ] || { result="FAILED (exit $rc)"; failed+=("$t"); }
  printf '%-15s %8s %12s %10s %6s %8s %8s  %s\n' "$t" "$seconds" "${runs:--}" "${speed:--}" \
    "${cov:--}" "${corpus:--}" "${rss:--}" "$result"
done

if [ ${#failed[@]} -gt 0 ]; then
  for t in "${failed[@]}"; do
    work=tests/fuzz/work/$t
    echo
    # From the first report on, or the end of the log when there is none.
    first=$({ grep -n -m1 -E 'ERROR: |runtime error|pivek fuzz check failed' "$work/fuzz.log" || true; } | cut -d: -f1)
    if [ -n "$first" ]; then
      echo "== fuzz target $t failed; $work/fuzz.log from its first report:"
      tail -n +"$first" "$work/fuzz.log" | head -n 60
    else
      echo "== fuzz target $t failed; the end of $work/fuzz.log:"
      tail -n 40 "$work/fuzz.log"
    fi
    for a in "$work"/artifacts/*; do
      [ -e "$a" ] || continue
      echo "input: $a"
      echo "  reproduce:        $bindir/fuzz_$t $a"
      echo "  keep as a seed:   cp $a tests/fuzz/corpus/$t/"
    done
  done
  exit 1
fi
echo "all fuzz targets ran without a finding"
