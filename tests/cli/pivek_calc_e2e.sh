#!/usr/bin/env bash
# Runs pivek-calc on the recorded trips and compares its output byte for byte
# with the recorded results; also checks the options: their output and exit
# codes, and that --version names the project's version.
set -u
calc=$1
data=$2
version=$3
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() { # name expected actual
  if ! cmp -s "$2" "$3"; then
    echo "FAIL: $1"; diff "$2" "$3" | head -20; fail=1
  else
    echo "ok: $1"
  fi
}

LC_ALL=C "$calc" <"$data/trips.tsv" >"$work/point.out"; rc=$?
[ $rc -eq 0 ] || { echo "FAIL: exit code $rc"; fail=1; }
check "results with the point" "$data/trips-point.expected" "$work/point.out"

"$calc" --separator , <"$data/trips.tsv" >"$work/comma.out"
check "results with --separator ," "$data/trips-comma.expected" "$work/comma.out"

# The regional settings give the separator when no option does (where the
# German locale is installed).
if locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$'; then
  LC_ALL=de_DE.UTF-8 "$calc" <"$data/trips.tsv" >"$work/locale.out"
  check "results under a German locale" "$data/trips-comma.expected" "$work/locale.out"
fi

# No trailing newline on the last line; an empty input gives no output.
printf '500\t250' | "$calc" --separator . >"$work/last.out"
[ "$(wc -l <"$work/last.out")" -eq 1 ] || { echo "FAIL: last line without newline"; fail=1; }
: | "$calc" >"$work/empty.out"
[ ! -s "$work/empty.out" ] || { echo "FAIL: output for empty input"; fail=1; }

"$calc" --help >"$work/help.out"; rc=$?
{ [ $rc -eq 0 ] && grep -q separator "$work/help.out" && grep -q -- --version "$work/help.out"; } ||
  { echo "FAIL: --help"; fail=1; }

# GNU style: the first line is the program's name and version, and nothing is
# read or calculated, even with trips waiting on the input.
"$calc" --version <"$data/trips.tsv" >"$work/version.out"; rc=$?
if [ $rc -eq 0 ] && [ "$(head -n 1 "$work/version.out")" = "pivek-calc $version" ] &&
   [ "$(wc -l <"$work/version.out")" -le 2 ]; then
  echo "ok: --version"
else
  echo "FAIL: --version gave $rc:"; cat "$work/version.out"; fail=1
fi
"$calc" --separator , --version <"$data/trips.tsv" >"$work/version2.out"; rc=$?
{ [ $rc -eq 0 ] && cmp -s "$work/version.out" "$work/version2.out"; } ||
  { echo "FAIL: --version after another option"; fail=1; }
"$calc" --bogus </dev/null >"$work/bogus.out" 2>"$work/bogus.err"; rc=$?
{ [ $rc -eq 2 ] && [ ! -s "$work/bogus.out" ] && grep -q Usage "$work/bogus.err"; } ||
  { echo "FAIL: unknown option gave $rc"; fail=1; }
"$calc" --separator </dev/null >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || { echo "FAIL: --separator without a value gave $rc"; fail=1; }

exit $fail
