#!/usr/bin/env bash
# Checks the trip file of the cross-platform comparison (`tripgen xplat`):
#   xplat_trips_test.sh TRIPGEN PIVEK_CALC
# - two runs write the same bytes, at least 100 000 trips, and the sections
#   written one by one make up the whole file;
# - pivek-calc answers every trip with one line, and some trips end in each
#   of the floating-point errors;
# - every band of 41 trips around a colour threshold has both colours of
#   that threshold, so the band really straddles it;
# - the longest digit strings (5000 digits) are there.
set -u
gen=$1
calc=$2
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed() { echo "FAIL: $*"; fail=1; }

"$gen" xplat >"$work/a.tsv" || failed "tripgen xplat exited with $?"
"$gen" xplat >"$work/b.tsv"
cmp -s "$work/a.tsv" "$work/b.tsv" || failed "two runs wrote different files"
trips=$(wc -l <"$work/a.tsv")
echo "trips: $trips"
[ "$trips" -ge 100000 ] || failed "only $trips trips"

: >"$work/sections.tsv"
for s in $("$gen" xplat --list); do
  "$gen" xplat --section "$s" >"$work/$s.tsv"
  n=$(wc -l <"$work/$s.tsv")
  printf '  %-18s %7d\n' "$s" "$n"
  [ "$n" -gt 0 ] || failed "section $s is empty"
  cat "$work/$s.tsv" >>"$work/sections.tsv"
done
cmp -s "$work/a.tsv" "$work/sections.tsv" || failed "the sections do not make up the file"

# Some odd lines have more than ten fields: exit status 3, one message each.
LC_ALL=C "$calc" --separator . <"$work/a.tsv" >"$work/a.out" 2>"$work/a.messages"
rc=$?
[ $rc -eq 3 ] || failed "pivek-calc exited with $rc, not 3"
grep -q "Zu viele Felder: 1[1-3] statt 10" "$work/a.messages" || failed "no line of too many fields"
[ "$(wc -l <"$work/a.out")" -eq "$trips" ] ||
  failed "pivek-calc wrote $(wc -l <"$work/a.out") lines for $trips trips"
for message in Gleitkommaüberlauf "Ungültige Gleitkommaoperation"; do
  grep -q "	$message\$" "$work/a.out" || failed "no trip ends in $message"
done

# Column 10 of a result line is the colour of the range line, column 11 that of
# the power line. Bands of 41 trips, alternating between the two thresholds of
# the section: prints the bands that lack one of their two colours.
bands_missing() { # file column colours-of-even-bands colours-of-odd-bands
  LC_ALL=C "$calc" --separator . <"$1" | awk -F'\t' -v col="$2" -v even="$3" -v odd="$4" '
    { band = int((NR - 1) / 41); seen[band, $col] = 1; if (band > last) last = band }
    END {
      for (b = 0; b <= last; ++b) {
        split(b % 2 == 0 ? even : odd, want, ",")
        for (i in want) if (!((b, want[i]) in seen)) { print "band " b " has no " want[i]; break }
      }
    }'
}
missing=$(bands_missing "$work/range-colour.tsv" 10 clGreen,clYellow clYellow,clRed)
[ -z "$missing" ] || failed "range colour bands: $(echo "$missing" | head -3)"
missing=$(bands_missing "$work/power-colour.tsv" 11 clGreen,clYellow clYellow,clRed)
[ -z "$missing" ] || failed "power colour bands: $(echo "$missing" | head -3)"

LC_ALL=C grep -Eq '[0-9]{5000}' "$work/long-digits.tsv" || failed "no text of 5000 digits"

[ $fail -eq 0 ] && echo "ok: the trip file"
exit $fail
