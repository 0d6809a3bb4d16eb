#!/usr/bin/env bash
# Runs pivek-calc on the recorded trips and compares its output byte for byte
# with the recorded results; also checks the options: their output and exit
# codes, and that --version names the project's version.
#
#   pivek_calc_e2e.sh CALC DATA VERSION [RUNNER...]
#
# RUNNER, when given, starts the program (Wine for pivek-calc.exe). A Windows
# program ends its lines with CR LF: for CALC ending in .exe every output line
# must end so, and the CR is taken off before the comparison.
set -u
calc=$1
data=$2
version=$3
shift 3
runner=("$@")
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

crlf=0
case "$calc" in *.exe) crlf=1 ;; esac

# run ARGS: starts the program. line_ends FILE: for a Windows program, checks
# that every line of the output FILE ends in CR LF and takes the CRs off.
run() { "${runner[@]}" "$calc" "$@"; }
line_ends() { # file
  [ $crlf -eq 1 ] || return 0
  if [ -s "$1" ] && LC_ALL=C grep -qv $'\r$' "$1"; then
    echo "FAIL: $1 has a line that does not end in CR LF"; fail=1
  fi
  LC_ALL=C sed -i 's/\r$//' "$1"
}

check() { # name expected actual
  if ! cmp -s "$2" "$3"; then
    echo "FAIL: $1"; diff "$2" "$3" | head -20; fail=1
  else
    echo "ok: $1"
  fi
}

LC_ALL=C run <"$data/trips.tsv" >"$work/point.out"; rc=$?
[ $rc -eq 0 ] || { echo "FAIL: exit code $rc"; fail=1; }
line_ends "$work/point.out"
check "results with the point" "$data/trips-point.expected" "$work/point.out"

run --separator , <"$data/trips.tsv" >"$work/comma.out"
line_ends "$work/comma.out"
check "results with --separator ," "$data/trips-comma.expected" "$work/comma.out"

# The regional settings give the separator when no option does (where the
# German locale is installed).
if locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$'; then
  LC_ALL=de_DE.UTF-8 run <"$data/trips.tsv" >"$work/locale.out"
  line_ends "$work/locale.out"
  check "results under a German locale" "$data/trips-comma.expected" "$work/locale.out"
fi

# No trailing newline on the last line; an empty input gives no output.
printf '500\t250' | run --separator . >"$work/last.out"
[ "$(wc -l <"$work/last.out")" -eq 1 ] || { echo "FAIL: last line without newline"; fail=1; }
: | run >"$work/empty.out"
[ ! -s "$work/empty.out" ] || { echo "FAIL: output for empty input"; fail=1; }

# The planner's options: the start trip at every speed from 5 to 45 km/h
# with the tour check; its line at 20 km/h is the worked example's with the
# speed in front and the tour's three fields behind.
printf '500\t250\t100\t0.5\t300\t20\t100\t0.75\t0.5\t0\n' |
  run --separator , --sweep kmh=5:45:1 --tour 60:20 >"$work/sweep.out"; rc=$?
line_ends "$work/sweep.out"
{ head -n 1 "$data/trips-comma.expected" | tr -d '\n'
  printf '\tAkku bei Ankunft: 117 Wh (23 %%)\tclGreen\tMit 20 %% Reserve höchstens 21,0 km/h im Schnitt\n'
} | sed 's/^/20\t/' >"$work/sweep20.expected"
sed -n 16p "$work/sweep.out" >"$work/sweep20.out"
if [ $rc -eq 0 ] && [ "$(wc -l <"$work/sweep.out")" -eq 41 ] &&
   [ "$(cut -f1 "$work/sweep.out" | tr '\n' ' ')" = "$(seq -s ' ' 5 45) " ]; then
  check "--sweep kmh=5:45:1 --tour 60:20" "$work/sweep20.expected" "$work/sweep20.out"
else
  echo "FAIL: --sweep kmh=5:45:1 gave $rc and $(wc -l <"$work/sweep.out") lines"; fail=1
fi
for bad in "--sweep kmh=5:45:0" "--sweep speed=5:45:1" "--tour sechzig" "--sweep=kmh=1:2"; do
  # shellcheck disable=SC2086 # the option and its value as two words, or one
  run $bad </dev/null >"$work/bad.out" 2>"$work/bad.err"; rc=$?
  line_ends "$work/bad.err"
  { [ $rc -eq 2 ] && [ ! -s "$work/bad.out" ] && grep -q "^pivek-calc: --" "$work/bad.err"; } ||
    { echo "FAIL: $bad gave $rc"; cat "$work/bad.err"; fail=1; }
done

# The README's plot of the range against the speed, where gnuplot is
# installed: the sweep through awk into gnuplot, drawn as text.
if [ ${#runner[@]} -eq 0 ] && command -v gnuplot >/dev/null; then
  printf '500\t250\t100\t0.5\t300\t20\t100\t0.75\t0.5\t0\n' |
    run --separator . --sweep kmh=5:45:1 |
    awk -F'\t' '{ split($9, w, " "); print $1, w[2] }' >"$work/plot.dat"
  gnuplot -e 'set terminal dumb 79 24; set xlabel "km/h"; set ylabel "km";
              plot "-" with linespoints title "Reichweite"' <"$work/plot.dat" >"$work/plot.txt" 2>&1
  if [ "$(sed -n 1p "$work/plot.dat")" = "5 166.3" ] && [ "$(sed -n 41p "$work/plot.dat")" = "45 16.57" ] &&
     grep -q Reichweite "$work/plot.txt" && grep -q 'km/h' "$work/plot.txt"; then
    echo "ok: the sweep drawn by gnuplot"
  else
    echo "FAIL: the sweep drawn by gnuplot:"; head -3 "$work/plot.dat"; cat "$work/plot.txt"; fail=1
  fi
fi

run --help >"$work/help.out"; rc=$?
line_ends "$work/help.out"
{ [ $rc -eq 0 ] && grep -q separator "$work/help.out" && grep -q -- --version "$work/help.out" &&
  grep -q -- --sweep "$work/help.out" && grep -q -- --tour "$work/help.out"; } ||
  { echo "FAIL: --help"; fail=1; }

# GNU style: the first line is the program's name and version, and nothing is
# read or calculated, even with trips waiting on the input.
run --version <"$data/trips.tsv" >"$work/version.out"; rc=$?
line_ends "$work/version.out"
if [ $rc -eq 0 ] && [ "$(head -n 1 "$work/version.out")" = "pivek-calc $version" ] &&
   [ "$(wc -l <"$work/version.out")" -le 2 ]; then
  echo "ok: --version"
else
  echo "FAIL: --version gave $rc:"; cat "$work/version.out"; fail=1
fi
run --separator , --version <"$data/trips.tsv" >"$work/version2.out"; rc=$?
line_ends "$work/version2.out"
{ [ $rc -eq 0 ] && cmp -s "$work/version.out" "$work/version2.out"; } ||
  { echo "FAIL: --version after another option"; fail=1; }
run --bogus </dev/null >"$work/bogus.out" 2>"$work/bogus.err"; rc=$?
{ [ $rc -eq 2 ] && [ ! -s "$work/bogus.out" ] && grep -q Usage "$work/bogus.err"; } ||
  { echo "FAIL: unknown option gave $rc"; fail=1; }
run --separator </dev/null >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || { echo "FAIL: --separator without a value gave $rc"; fail=1; }

exit $fail
