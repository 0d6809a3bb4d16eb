#!/usr/bin/env bash
# The cross-platform check: pivek-calc built for Linux on x86-64 and the same
# program built for another system must print the same bytes for the same
# trips, apart from the line ends of a Windows program (CR LF).
#
#   xplat_compare.sh [--sections FILE] [--name NAME] [--arg ARG]... [--columns NAMES]
#                    OUTDIR TRIPS LINUX_CALC OTHER_CALC [RUNNER...]
#
# OTHER_CALC is the other system's program, called NAME in the messages
# ("Windows" when not given); RUNNER starts it (cmake/wine-run.sh PREFIX for
# pivek-calc.exe, qemu-aarch64 for ARM64, node for WebAssembly). A program
# ending in .exe is a Windows one: every line must end in CR LF. Both programs
# read TRIPS once with the decimal comma and once with the point. Their outputs
# stay in OUTDIR (linux-SEP.out, other-SEP.out, Windows line ends removed).
# Prints the count of differing lines and the first few differences with their
# trips (all of them in OUTDIR/differences-SEP.txt); fails when there is any
# difference. With --sections, a FILE of lines "NAME FIRST LAST" (line numbers
# of TRIPS), the differing lines are also counted by section. Each --arg is
# handed to both programs after --separator (e.g. --arg --sweep --arg
# kmh=5:45:1); --columns then names the output's fields for the list of
# differences, separated by blanks (by default the twelve of a plain line).
set -u
sections=/dev/null
name=Windows
args=()
columns="Label_eakku Label_fgewicht Label_mue Label_eh Label_v Label_wa Label_wind \
Label_reichweite Label_leistung colour_reichweite colour_leistung error"
while [ $# -gt 0 ]; do
  case $1 in
    --sections) sections=$2; shift 2 ;;
    --name) name=$2; shift 2 ;;
    --arg) args+=("$2"); shift 2 ;;
    --columns) columns=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 4 ] || { echo "usage: xplat_compare.sh [--sections FILE] [--name NAME] [--arg ARG]... [--columns NAMES] OUTDIR TRIPS LINUX_CALC OTHER_CALC [RUNNER...]" >&2; exit 2; }
outdir=$1
trips=$2
linux=$3
other=$4
shift 4
runner=("$@")
crlf=0
case "$other" in *.exe) crlf=1 ;; esac
mkdir -p "$outdir"
status=0
total=0
count=$(wc -l <"$trips")

seconds_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'; }

for sep in , .; do
  sepname=$([ "$sep" = , ] && echo comma || echo point)
  lin=$outdir/linux-$sepname.out
  oth=$outdir/other-$sepname.out
  start=$(date +%s.%N)
  # Exit status 3: the trips hold lines of more than ten fields, which both
  # programs answer with an error line and a message naming the line.
  LC_ALL=C "$linux" --separator "$sep" "${args[@]}" <"$trips" >"$lin" 2>"$lin.messages"
  linux_rc=$?
  linux_s=$(seconds_since "$start")
  start=$(date +%s.%N)
  LC_ALL=C "${runner[@]}" "$other" --separator "$sep" "${args[@]}" <"$trips" >"$oth.raw" \
    2>"$oth.messages"
  other_rc=$?
  other_s=$(seconds_since "$start")
  for rc in $linux_rc $other_rc; do
    [ "$rc" -eq 0 ] || [ "$rc" -eq 3 ] || { echo "FAIL: a pivek-calc exited with $rc"; status=1; }
  done
  [ "$linux_rc" -eq "$other_rc" ] ||
    { echo "FAIL: exit status $linux_rc on Linux x86-64, $other_rc on $name"; status=1; }
  LC_ALL=C sed -i 's/\r$//' "$oth.messages"
  cmp -s "$lin.messages" "$oth.messages" ||
    { echo "FAIL: the messages on standard error differ:"; diff "$lin.messages" "$oth.messages" | head -5; status=1; }
  # Every line of a Windows program ends in CR LF; any other line end counts
  # as a difference below, since the CR stays on it.
  bare=0
  if [ $crlf -eq 1 ]; then
    bare=$(LC_ALL=C grep -cv $'\r$' "$oth.raw")
    LC_ALL=C sed 's/\r$//' "$oth.raw" >"$oth"
    rm -f "$oth.raw"
  else
    mv "$oth.raw" "$oth"
  fi

  # The lines each trip gives: one, or one per swept value.
  lines=$(wc -l <"$lin")
  per=1
  if [ "$count" -gt 0 ] && [ "$lines" -gt "$count" ]; then per=$((lines / count)); fi
  [ $((per * count)) -eq "$lines" ] ||
    { echo "FAIL: Linux x86-64 wrote $lines lines for $count trips"; status=1; }

  # Line by line; every differing line goes to differences-SEP.txt with its
  # trip and the result texts that differ (runs of blanks shortened).
  differences=$outdir/differences-$sepname.txt
  counts=$outdir/differences-$sepname.sections
  differing=$(LC_ALL=C awk -v lin="$lin" -v win="$oth" -v out="$differences" \
                           -v sections="$sections" -v counts="$counts" -v name="$name" \
                           -v columns="$columns" -v per="$per" '
    BEGIN {
      while ((getline line <sections) > 0) {
        split(line, f, " ")
        section[++nsections] = f[1]; first[nsections] = f[2]; last[nsections] = f[3]
      }
      split(columns, column, " ")
      width = length(name) > 12 ? length(name) : 12
      printf "" >out
    }
    function shown(s) {
      while (match(s, /    +/)) s = substr(s, 1, RSTART - 1) "[" RLENGTH " blanks]" substr(s, RSTART + RLENGTH)
      return length(s) > 200 ? substr(s, 1, 200) "..." : s
    }
    {
      trip = $0
      gsub(/\t/, " | ", trip)
      if (length(trip) > 200) trip = substr(trip, 1, 200) "..."
      # A trip gives `per` lines (one per swept value with --sweep).
      for (r = 1; r <= per; ++r) {
        ++line
        a = ""; b = ""
        hasA = (getline a <lin) > 0
        hasB = (getline b <win) > 0
        if (hasA == hasB && a == b) continue
        ++n
        for (k = 1; k <= nsections; ++k) if (NR >= first[k] && NR <= last[k]) ++bySection[k]
        print "line " line ", trip " NR ": " trip >out
        if (!hasA) { print "  Linux wrote no line" >out; continue }
        if (!hasB) { print "  " name " wrote no line" >out; continue }
        na = split(a, fa, "\t")
        nb = split(b, fb, "\t")
        fields = na > nb ? na : nb
        for (i = 1; i <= fields; ++i) {
          if (fa[i] == fb[i]) continue
          field = (i in column) ? column[i] : "field " i
          printf("  %-18s %-*s \"%s\"\n", field, width, "Linux x86-64", shown(fa[i])) >out
          printf("  %-18s %-*s \"%s\"\n", "", width, name, shown(fb[i])) >out
        }
      }
    }
    END {
      while ((getline a <lin) > 0) { ++n; print "a Linux line beyond the trips" >out }
      while ((getline b <win) > 0) { ++n; print "a " name " line beyond the trips" >out }
      printf "" >counts
      for (k = 1; k <= nsections; ++k) {
        printf("%s %d of %d\n", section[k], bySection[k], last[k] - first[k] + 1) >counts
      }
      print n + 0
    }' "$trips")
  if ! [[ "$differing" =~ ^[0-9]+$ ]]; then
    echo "FAIL: the comparison itself failed"
    status=1
    continue
  fi
  echo "separator '$sep'${args[*]:+ ${args[*]}}: $count trips, $lines lines," \
       "$differing differing lines" \
       "(Linux x86-64 ${linux_s} s, $name ${other_s} s)"
  [ "$bare" -eq 0 ] || echo "  $bare $name lines did not end in CR LF"
  if [ "$differing" -ne 0 ] && [ -s "$counts" ]; then
    echo "  differing lines by section: $(awk '{ printf("%s%s %s/%s", (NR > 1 ? ", " : ""), $1, $2, $4) }' "$counts")"
  fi
  # The first few differences, once: the other separator mostly repeats them.
  if [ "$differing" -ne 0 ] && [ "$total" -eq 0 ]; then
    echo "  the first differences (all of them in $differences):"
    awk '/^line / && ++n > 5 { exit } { print "    " $0 }' "$differences"
  fi
  total=$((total + differing + bare))
done

if [ "$total" -ne 0 ]; then
  echo "FAIL: Linux x86-64 and $name print different results: $total differing lines in all"
  status=1
elif [ $status -ne 0 ]; then
  echo "FAIL: Linux x86-64 and $name could not be compared in full"
else
  echo "ok: Linux x86-64 and $name print the same results"
fi
exit $status
