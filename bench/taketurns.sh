# Sourced by the start-up benchmarks. take_turns BARE_NAME PIVEK_NAME starts
# the trivial window ($bare) and pivek ($pivek) by turns, two rounds to warm
# up and then $runs measured ones, so that both meet the same state of the
# machine, and writes to the screen and to $results the median of each, the
# median of the run-by-run ratios and the ratio of the medians. The caller
# defines `one PROGRAM`, which prints the milliseconds until the program's
# range line shows (or another figure, whose unit it names in $unit).

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

take_turns() {
  local bare_name=$1 pivek_name=$2 i bare_median pivek_median ratio paired
  local bare_times=() pivek_times=()
  for _ in 1 2; do
    one "$bare" >/dev/null
    one "$pivek" >/dev/null
  done
  for i in $(seq "$runs"); do
    bare_times+=("$(one "$bare")")
    pivek_times+=("$(one "$pivek")")
    printf 'run %2d: bare %8s %s   pivek %8s %s\n' "$i" "${bare_times[-1]}" "${unit:-ms}" \
      "${pivek_times[-1]}" "${unit:-ms}"
  done
  bare_median=$(printf '%s\n' "${bare_times[@]}" | median)
  pivek_median=$(printf '%s\n' "${pivek_times[@]}" | median)
  ratio=$(awk -v p="$pivek_median" -v b="$bare_median" 'BEGIN { printf "%.3f", p / b }')
  paired=$(for i in "${!bare_times[@]}"; do
    awk -v p="${pivek_times[$i]}" -v b="${bare_times[$i]}" 'BEGIN { print p / b }'
  done | median)
  {
    echo "$bare_name, median of $runs: $bare_median ${unit:-ms}"
    echo "$pivek_name, median of $runs: $pivek_median ${unit:-ms}"
    printf 'median of the ratios run by run: %.3f\n' "$paired"
    echo "ratio $ratio"
  } | tee "$results"
}
