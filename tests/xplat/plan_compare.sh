#!/usr/bin/env bash
# The cross-platform check of the planner's lines: pivek-calc's --sweep and
# --tour on a sample of the cross-platform trip file, compared byte for byte
# between the Linux x86-64 program and another build (xplat_compare.sh), with
# the decimal comma and with the point.
#
#   plan_compare.sh [--name NAME] OUTDIR TRIPS LINUX_CALC OTHER_CALC [RUNNER...]
#
# Two runs, each on every Nth trip of TRIPS (all sections, the odd texts and
# the extremes included):
#   - every 97th trip at every speed from 5 to 45 km/h with the tour check of
#     60 km and 20 per cent (the page's chart and tour lines);
#   - every 211th trip at winds from -40 to 40 km/h in steps of 2.5 with the
#     tour check of 150 km and 35 per cent.
# Outputs and differences stay in OUTDIR/speed and OUTDIR/wind.
set -u
name=Windows
if [ "${1:-}" = --name ]; then name=$2; shift 2; fi
[ $# -ge 4 ] || { echo "usage: plan_compare.sh [--name NAME] OUTDIR TRIPS LINUX_CALC OTHER_CALC [RUNNER...]" >&2; exit 2; }
outdir=$1
trips=$2
shift 2
here=$(dirname "$0")
status=0
columns="value Label_eakku Label_fgewicht Label_mue Label_eh Label_v Label_wa Label_wind \
Label_reichweite Label_leistung colour_reichweite colour_leistung error arrival colour_arrival fastest"

run() { # subfolder every first sweep tour
  local sub=$1 every=$2 first=$3 sweep=$4 tour=$5
  shift 5
  mkdir -p "$outdir/$sub"
  LC_ALL=C awk -v every="$every" -v first="$first" 'NR % every == first' "$trips" \
    >"$outdir/$sub/trips.tsv"
  echo "-- --sweep $sweep --tour $tour on $(wc -l <"$outdir/$sub/trips.tsv") trips"
  "$here/xplat_compare.sh" --name "$name" --arg --sweep --arg "$sweep" --arg --tour --arg "$tour" \
    --columns "$columns" "$outdir/$sub" "$outdir/$sub/trips.tsv" "$@" || status=1
}

run speed 97 1 kmh=5:45:1 60:20 "$@"
run wind 211 5 vwind=-40:40:2.5 150:35 "$@"
exit $status
