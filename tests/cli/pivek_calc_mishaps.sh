#!/usr/bin/env bash
# pivek-calc in the mishaps of a careful user: outputs that fail (a full
# disk, a closed output, a reader that goes away), an input that cannot be
# read, a byte order mark, UTF-16 and UTF-32 text, a line of eleven fields,
# separators that would garble the results, options in any order, streams
# that another program made non-blocking and a line longer than the memory.
# Each case must end with its exit status, its message on standard error and
# its output.
#
#   pivek_calc_mishaps.sh CALC [RUNNER...]
#
# RUNNER, when given, starts the program (Wine for pivek-calc.exe); the CRs of
# a Windows program's line ends are taken off before the comparison.
set -u
calc=$1
shift
runner=("$@")
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { "${runner[@]}" "$calc" "$@"; }
trip=$'500\t250\t100\t0.5\t300\t20\t100\t0.75\t0.5\t0'
trips() { yes "$trip" | head -n "$1"; }
utf16() { iconv -f UTF-8 -t "$1"; }

# mishap NAME STATUS STDERR STDOUT COMMAND
#   Runs COMMAND (a shell command calling `run`) with its standard output in
#   $work/out unless COMMAND sends it elsewhere, and its standard error in
#   $work/err. STATUS is the exit status wanted of pivek-calc; the command
#   leaves it in $work/status when pivek-calc is not its last program.
#   STDERR is an extended regular expression that every line of standard
#   error must match (empty: nothing on standard error). STDOUT is the
#   output wanted: "-" for none, "=TEXT" for exactly that, "~N:TEXT" for
#   TEXT as field N of its only line.
mishap() {
  local name=$1 want=$2 err=$3 out=$4 command=$5 status
  rm -f "$work/status"
  (eval "$command") >"$work/out" 2>"$work/err"
  status=$?
  [ -s "$work/status" ] && status=$(cat "$work/status")
  LC_ALL=C sed -i 's/\r$//' "$work/out" "$work/err"
  local problems=()
  [ "$status" = "$want" ] || problems+=("exit status $status, not $want")
  if [ -z "$err" ]; then
    [ ! -s "$work/err" ] || problems+=("something on standard error")
  elif [ ! -s "$work/err" ] || LC_ALL=C grep -qvE "$err" "$work/err"; then
    problems+=("standard error is not /$err/")
  fi
  case $out in
    -) [ ! -s "$work/out" ] || problems+=("output where none belongs") ;;
    =*) [ "$(cat "$work/out")" = "${out#=}" ] || problems+=("output is not '${out#=}'") ;;
    ~*)
      local field=${out#\~} text
      text=${field#*:}
      field=${field%%:*}
      { [ "$(wc -l <"$work/out")" -eq 1 ] &&
        [ "$(cut -f "$field" "$work/out")" = "$text" ]; } ||
        problems+=("field $field is not '$text'")
      ;;
  esac
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $name"
  else
    echo "FAIL: $name: ${problems[*]}"
    sed 's/^/  stdout: /' "$work/out" | head -5
    sed 's/^/  stderr: /' "$work/err" | head -5
    fail=1
  fi
}

written='^pivek-calc: standard output: .+$'
unread='^pivek-calc: standard input: .+$'
utf16text='^pivek-calc: standard input: the input is UTF-16 text; pivek-calc reads UTF-8 \(or ASCII\)$'
utf32text='^pivek-calc: standard input: the input is UTF-32 text; pivek-calc reads UTF-8 \(or ASCII\)$'
separator='^pivek-calc: --separator: .+$'
# pivek-calc's exit status in a pipeline that it does not end.
keep='echo "${PIPESTATUS[1]}" >"$work/status"'

# ---- outputs that fail
mishap "a full disk" 1 "$written" - 'trips 100 | run --separator . >/dev/full'
# Node opens a closed standard stream on /dev/null before the program starts,
# so a program under Node never meets a closed output.
closed_output=yes
case "$(basename "${runner[0]:-none}")" in node | nodejs) closed_output=no ;; esac
if [ $closed_output = yes ]; then
  mishap "a closed output" 1 "$written" - "trips 1 | run --separator . >&-"
else
  echo "skipped: a closed output (Node puts /dev/null in its place)"
fi
mishap "a reader that has gone away, SIGPIPE ignored" 1 "$written" - \
  "trap '' PIPE; trips 100000 2>/dev/null | timeout 120 \"\${runner[@]}\" \"\$calc\" --separator . |
     head -n 1 >/dev/null; $keep"
mishap "--help to a full disk" 1 "$written" - 'run --help >/dev/full'
if [ $closed_output = yes ]; then
  mishap "--version to a closed output" 1 "$written" - 'run --version >&-'
else
  echo "skipped: --version to a closed output (Node puts /dev/null in its place)"
fi

# ---- inputs that cannot be read as trips
mishap "a directory as the input" 1 "$unread" - 'run --separator . </'
mishap "a UTF-8 byte order mark" 0 "" "~8:Reichweite: 87.15 km" \
  'printf "\xEF\xBB\xBF%s\n" "$trip" | run --separator .'
mishap "UTF-16 with its byte order mark" 2 "$utf16text" - \
  'printf "%s\n" "$trip" | utf16 UTF-16 | run --separator .'
mishap "UTF-16 without a byte order mark" 2 "$utf16text" - \
  'printf "%s\n" "$trip" | utf16 UTF-16LE | run --separator .'
mishap "UTF-16 of a line beginning with a euro sign" 2 "$utf16text" - \
  'printf "\xE2\x82\xAC\t1\n" | utf16 UTF-16LE | run --separator .'
mishap "UTF-16 after an ASCII first line" 2 "$utf16text" - \
  '{ printf "%s\n" "$trip"; printf "%s\n" "$trip" | utf16 UTF-16LE; } | run --separator .'
mishap "UTF-32 with its byte order mark" 2 "$utf32text" - \
  'printf "%s\n" "$trip" | utf16 UTF-32 | run --separator .'
mishap "UTF-32 without a byte order mark" 2 "$utf32text" - \
  'printf "%s\n" "$trip" | utf16 UTF-32LE | run --separator .'
mishap "an eleventh field" 3 '^pivek-calc: standard input, line 1: Zu viele Felder: 11 statt 10$' \
  "~12:Zu viele Felder: 11 statt 10" \
  'printf "%s\t10\tx\n" "${trip%	0}" | run --separator .'
mishap "the same trip with ten fields" 0 "" "~8:Reichweite: 55.87 km" \
  'printf "%s\t10\n" "${trip%	0}" | run --separator .'

# ---- separators
# ５ and ٥ (digits of other scripts), U+0001, DEL, U+200B (zero width),
# U+0301 (a combining accent); a byte that is not UTF-8 where the program
# gets the bytes of its arguments (Windows, and Node as it reads its command
# line into strings, hand a program U+FFFD in its place, a character like any
# other)
invalid=($'\xff')
case "$(basename "${runner[0]:-none}")" in *wine* | node | nodejs) invalid=() ;; esac
for bad in 5 $'\t' $'\n' E e - + ' ' '' "${invalid[@]}" ',,' $'\xef\xbc\x95' $'\xd9\xa5' $'\x01' \
  $'\x7f' $'\xe2\x80\x8b' $'\xcc\x81'; do
  mishap "--separator '$(printf %q "$bad")'" 2 "$separator" - \
    "printf '%s\n' \"\$trip\" | run --separator '$bad'"
done
mishap "--separator · (UTF-8)" 0 "" $'~8:Reichweite: 87\xC2\xB715 km' \
  'printf "%s\n" "$trip" | LC_ALL=C.UTF-8 run --separator "·"'

mishap "--separator U+FFFD" 0 "" $'~8:Reichweite: 87\xEF\xBF\xBD15 km' \
  'printf "%s\n" "$trip" | LC_ALL=C.UTF-8 run --separator $'"'"'\xef\xbf\xbd'"'"

# ---- the command line: read whole, in any order (the message's first line;
# the usage follows it)
first_message() {
  run "$@" </dev/null 2>"$work/usage"
  local s=$?
  head -n 1 "$work/usage" >&2
  return $s
}
unknown="^pivek-calc: command line: unknown option '--foo'$"
mishap "--help --foo" 2 "$unknown" - 'first_message --help --foo'
mishap "--foo --help" 2 "$unknown" - 'first_message --foo --help'
mishap "-- ends the options" 0 "" "~8:Reichweite: 87,15 km" \
  'printf "%s\n" "$trip" | run --separator , --'
mishap "an option after --" 2 "^pivek-calc: command line: unexpected argument '--help'.*$" - \
  'first_message -- --help'

# ---- a terminal: what it shows of the non-ASCII characters. A Windows
# console shows bytes in its code page, so pivek-calc.exe writes the
# characters themselves to it (Wine's console on a terminal passes them on in
# UTF-8). The terminal is a pseudo-terminal of `script`, 500 columns wide.
case "$(basename "${runner[0]:-none}")" in
  node | nodejs | qemu-*) echo "skipped: a terminal (the emulator's own)" ;;
  *)
    printf '%s\n%s\n' "$trip" $'500\t250\t100\t1e4933' >"$work/terminal-input"
    printf -v shown '%q ' "${runner[@]}" "$calc" --separator $'\xc2\xb7'
    mishap "a terminal shows the separator and the error message" 0 "" "=both shown" \
      'LC_ALL=C.UTF-8 script -qec "stty cols 500; $shown <\"$work/terminal-input\"" /dev/null >"$work/tty"
       s=$?
       if grep -q $'"'"'Reichweite: 87\xc2\xb715 km'"'"' "$work/tty" &&
          grep -q $'"'"'Gleitkomma\xc3\xbcberlauf'"'"' "$work/tty"; then echo "both shown"; fi
       exit $s'
    ;;
esac

# ---- streams made non-blocking by another program, and a line longer than
# the memory allows: what a Linux program meets (the helper watches the
# program wait through /proc)
if [ ${#runner[@]} -eq 0 ] && [ "$(uname -s)" = Linux ]; then
  here=$(dirname "$0")
  trips 3000 >"$work/trips"
  mishap "a non-blocking input that has to wait" 0 "" "=$(trips 1 | run --separator .)" \
    '"$here/nonblocking_streams.py" input "$work/trips" "$calc" --separator . | uniq; echo "${PIPESTATUS[0]}" >"$work/status"'
  mishap "a non-blocking output that has to wait" 0 "" "=$(trips 1 | run --separator .)" \
    '"$here/nonblocking_streams.py" output "$work/trips" "$calc" --separator . | uniq; echo "${PIPESTATUS[0]}" >"$work/status"'
  # A line of 300 MB with 200 MB of address space: it is answered with the
  # error, the line after it with its results. (AddressSanitizer needs far
  # more address space than that to start: there the case is left out.)
  if ldd "$calc" 2>/dev/null | grep -q libasan; then
    echo "skipped: a line longer than the memory (the program runs under AddressSanitizer)"
  else
    mishap "a line longer than the memory" 4 \
      '^pivek-calc: standard input, line 1: out of memory: the line is longer than the memory holds$' \
      $'=Reichweite\tout of memory: the line is longer than the memory holds\nReichweite: 87.15 km\t' \
      "{ head -c 300000000 /dev/zero | tr '\\0' 5; printf '\\n%s\\n' \"\$trip\"; } |
         (ulimit -v 200000; run --separator .) | cut -f 8,12; $keep"
    # The same with --sweep and --tour: one line per value, each with the
    # error, also in place of the tour's fields.
    toolong='out of memory: the line is longer than the memory holds'
    printf -v swept '%s\t%s\t%s\t%s\n' 250 Reichweite "$toolong" - 260 Reichweite "$toolong" - \
      250 'Reichweite: 87.15 km' '' clGreen 260 'Reichweite: 87.15 km' '' clGreen
    mishap "a line longer than the memory, with --sweep and --tour" 4 \
      "^pivek-calc: standard input, line 1: $toolong\$" "=${swept%$'\n'}" \
      "{ head -c 300000000 /dev/zero | tr '\\0' 5; printf '\\n%s\\n' \"\$trip\"; } |
         (ulimit -v 200000; run --separator . --sweep pn=250:260:10 --tour 60) |
         cut -f 1,9,13,15; $keep"
  fi
else
  echo "skipped: non-blocking streams and a line longer than the memory (Linux programs alone)"
fi

# ---- the help names the statuses
mishap "--help names the exit statuses" 0 "" - \
  'run --help >"$work/help"; s=$?; grep -q "^Exit status: 0 " "$work/help" || echo missing; exit $s'
exit $fail
