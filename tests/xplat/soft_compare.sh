#!/usr/bin/env bash
# The x87 unit against the software extended real: pivek-calc built both ways
# must print the same bytes for the whole cross-platform trip file, with the
# decimal comma and with the point.
#   soft_compare.sh XPLAT_TRIPS HARDWARE_CALC SOFTWARE_CALC
# Prints the count of differing lines per separator and the first few of them
# with their trips.
set -u
gen=$1
hard=$2
soft=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" >"$work/trips.tsv" || { echo "FAIL: xplat-trips exited with $?"; exit 1; }
count=$(wc -l <"$work/trips.tsv")
status=0
for sep in , .; do
  LC_ALL=C "$hard" --separator "$sep" <"$work/trips.tsv" >"$work/hard.out" ||
    { echo "FAIL: the hardware pivek-calc exited with $?"; status=1; }
  LC_ALL=C "$soft" --separator "$sep" <"$work/trips.tsv" >"$work/soft.out" ||
    { echo "FAIL: the software pivek-calc exited with $?"; status=1; }
  lines=$(wc -l <"$work/hard.out")
  [ "$lines" -eq "$count" ] || { echo "FAIL: $lines result lines for $count trips"; status=1; }
  differing=$(LC_ALL=C paste -d '\n' "$work/hard.out" "$work/soft.out" |
    LC_ALL=C awk 'NR % 2 { a = $0; next } a != $0 { ++n } END { print n + 0 }')
  echo "separator '$sep': $count trips, $differing differing lines"
  if [ "$differing" -ne 0 ] || ! cmp -s "$work/hard.out" "$work/soft.out"; then
    status=1
    LC_ALL=C awk 'FNR == NR { trip[FNR] = $0; next }
                  FILENAME == ARGV[2] { hard[FNR] = $0; next }
                  hard[FNR] != $0 && ++shown <= 5 {
                    print "  trip:     " substr(trip[FNR], 1, 200)
                    print "  hardware: " hard[FNR]
                    print "  software: " $0
                  }' "$work/trips.tsv" "$work/hard.out" "$work/soft.out"
  fi
done
[ $status -eq 0 ] && echo "ok: the x87 unit and the software extended real print the same results"
exit $status
