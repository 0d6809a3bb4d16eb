#!/usr/bin/env bash
# The x87 unit against the software extended real: pivek-calc built both ways
# must print the same bytes (and the same exit status and messages) for the
# whole cross-platform trip file, with the decimal comma and with the point,
# and for the planner's lines on a sample of it (plan_compare.sh).
#   soft_compare.sh TRIPGEN HARDWARE_CALC SOFTWARE_CALC
# The comparison is the cross-platform one (xplat_compare.sh); its outputs and
# differences stay in a temporary folder that is removed afterwards.
set -u
gen=$1
hard=$2
soft=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" xplat >"$work/trips.tsv" || { echo "FAIL: tripgen xplat exited with $?"; exit 1; }
status=0
"$(dirname "$0")/xplat_compare.sh" --name "software extended real" "$work/out" "$work/trips.tsv" \
  "$hard" "$soft" || status=1
echo "== the planner's lines (--sweep, --tour)"
"$(dirname "$0")/plan_compare.sh" --name "software extended real" "$work/plan" "$work/trips.tsv" \
  "$hard" "$soft" || status=1
exit $status
