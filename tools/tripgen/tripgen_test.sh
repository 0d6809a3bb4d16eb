#!/usr/bin/env bash
# Checks the everyday profiles of the trip generator:
#   tripgen_test.sh TRIPGEN
# - the benchmark's million trips are the same file on every build, so that
#   timings taken at different times measure the same input: their SHA-256 is
#   recorded here, and a change of the generator that alters them must be
#   made on purpose, with this value;
# - a COUNT writes the beginning of the same sequence, the same seed the same
#   trips, another seed other trips;
# - the web page's trips are exactly 200 lines of ten texts, with the comma
#   and the point and with unusual boxes among them;
# - what is not a profile or an option is refused with exit status 2.
set -u
gen=$1
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed() { echo "FAIL: $*"; fail=1; }

bench_sha256=8118945563c5107de5a0088e63eba4d29ba4a8f9071b6436f8ebc2e52a0a16cf
"$gen" bench >"$work/bench.tsv" || failed "tripgen bench exited with $?"
lines=$(wc -l <"$work/bench.tsv")
[ "$lines" -eq 1000000 ] || failed "tripgen bench wrote $lines trips, not 1000000"
sum=$(sha256sum <"$work/bench.tsv" | cut -d' ' -f1)
[ "$sum" = "$bench_sha256" ] || failed "the benchmark's trips changed: SHA-256 $sum"
echo "bench: $lines trips, SHA-256 $sum"

"$gen" bench --count 5000 >"$work/bench-5000.tsv"
head -n 5000 "$work/bench.tsv" | cmp -s - "$work/bench-5000.tsv" ||
  failed "--count 5000 is not the beginning of the full file"
"$gen" bench --count 5000 --seed 0x5EED2024 | cmp -s - "$work/bench-5000.tsv" ||
  failed "the profile's own seed given as --seed writes other trips"
"$gen" bench --count 5000 --seed 7 | cmp -s - "$work/bench-5000.tsv" &&
  failed "another seed writes the same trips"

"$gen" web >"$work/web.tsv" || failed "tripgen web exited with $?"
"$gen" web | cmp -s - "$work/web.tsv" || failed "two runs of tripgen web differ"
awk -F'\t' '
  NF != 10 { bad = bad " " NR }
  /,/ { comma++ }
  /[0-9]\.[0-9]/ { point++ }
  { for (i = 1; i <= NF; ++i) if ($i == "" || $i == "abc" || $i ~ /[.,]$/ || $i ~ /e/) { odd++; break } }
  END {
    printf "web: %d trips, %d with a comma, %d with a point, %d with an unusual box\n", NR, comma, point, odd
    if (NR != 200) print "FAIL: " NR " trips, not 200"
    if (bad != "") print "FAIL: lines without ten texts:" bad
    if (comma == 0 || point == 0) print "FAIL: not both decimal separators"
    if (odd == 0) print "FAIL: no unusual box"
  }' "$work/web.tsv" >"$work/web.check"
cat "$work/web.check"
grep -q '^FAIL' "$work/web.check" && fail=1

for args in "" "nothing" "bench --count" "bench --count x" "bench --count -1" "bench --colour 3" \
            "xplat --section nothing" "xplat --list more"; do
  # shellcheck disable=SC2086
  "$gen" $args >/dev/null 2>&1
  rc=$?
  [ $rc -eq 2 ] || failed "tripgen $args exited with $rc, not 2"
done

[ $fail -eq 0 ] && echo "ok: the trip generator's profiles"
exit $fail
