#!/usr/bin/env bash
# Builds the tests of the numeric core, the calculation and the console front
# end (not the window) with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs them through CTest (all but the long comparison with
# GNU MPFR, which runs in the plain build); then runs pivek-calc over the
# fuzzing seed trips. Any sanitizer report fails the run, also one from a
# process whose failure a test might not notice: every report is written
# to build-asan/sanitizer-reports/ as well, and a report there fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh tests

# CMake preset `sanitizers`: -fsanitize=address,undefined
# -fno-sanitize-recover=all -fno-omit-frame-pointer, the window left out.
echo "== building the core, calculation and console tests with ASan and UBSan in build-asan/"
cmake --preset sanitizers >/dev/null
cmake --build --preset sanitizers -j"$(nproc)"

reports=$PWD/build-asan/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"

status=0
echo "== running the tests under the sanitizers"
(cd build-asan && ctest --output-on-failure --no-tests=error -LE reference -j"$(nproc)") || status=1

echo "== pivek-calc under the sanitizers over the seed trips, plainly and with --sweep and --tour"
trips=$(mktemp)
out=$(mktemp)
trap 'rm -f "$trips" "$out"' EXIT
for f in tests/fuzz/corpus/calculate/*; do
  cat "$f"
  printf '\n'
done >"$trips"
# Exit status 3: some seeds are lines of more than ten fields, each answered
# with an error line; every line still gets its line of results.
# Plainly, and with the planner's options (41 lines a trip).
for sep in . ,; do
  for plan in "" "--sweep kmh=5:45:1 --tour 60:20"; do
    rc=0
    # shellcheck disable=SC2086 # the options as words
    build-asan/src/cli/pivek-calc --separator "$sep" $plan <"$trips" >"$out" || rc=$?
    per=1
    [ -z "$plan" ] || per=41
    if [ $rc -ne 0 ] && [ $rc -ne 3 ]; then
      echo "FAIL: pivek-calc --separator $sep $plan exited with $rc"
      status=1
    elif [ "$(wc -l <"$out")" -ne $(($(wc -l <"$trips") * per)) ]; then
      echo "FAIL: pivek-calc --separator $sep $plan wrote $(wc -l <"$out") lines for $(wc -l <"$trips") trips"
      status=1
    fi
  done
done

if compgen -G "$reports/*" >/dev/null; then
  echo "== sanitizer reports:"
  for r in "$reports"/*; do
    echo "--- $r"
    cat "$r"
  done
  status=1
fi

if [ $status -ne 0 ]; then
  echo "sanitizer run FAILED"
  exit 1
fi
echo "sanitizer run passed: no test failed, no sanitizer report"
