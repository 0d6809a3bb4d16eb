# Talking to the probe pivek_winprobe.exe (this folder) from a test script.
# Source it after defining fail (notes a failed check) and die (ends the
# test), with `out` naming the folder of the logs; then:
#
#   start_probe WINPROBE.EXE    starts the probe under Wine (the prefix of
#                               WINEPREFIX), in the background
#   probe COMMAND [ARGS...]     sends a command and waits for its answer
#   stop_probe                  asks the probe to end and waits for it
#
# The probe's own waits last up to 120 s each; its answer to a command is
# awaited for up to probe_deadline seconds (900 unless set), which only a
# probe that is gone exceeds.
probe_pid=""
answer=()
result=""

start_probe() { # winprobe.exe
  coproc PROBE { exec wine "$1" 2>"$out/probe-stderr.log"; }
  probe_pid=$PROBE_PID
}

# Sends a command; prints the answer, keeps its lines in `answer` and its last
# line in `result`; fails when the answer is not "ok".
probe() {
  local line
  echo "> $*" >>"$out/probe.log"
  printf '%s\n' "$*" >&"${PROBE[1]}"
  answer=()
  result=""
  while IFS= read -r -t "${probe_deadline:-900}" line <&"${PROBE[0]}"; do
    line=${line%$'\r'}
    echo "  $line" >>"$out/probe.log"
    case $line in
      ok*)
        result=$line
        echo "ok: $*${line#ok}"
        return 0
        ;;
      FAIL*)
        result=$line
        for l in "${answer[@]}"; do echo "    $l"; done
        fail "$line"
        return 1
        ;;
      *) answer+=("$line") ;;
    esac
  done
  fail "no answer from the probe to: $*"
  die "the probe is gone (see $out/probe-stderr.log)"
}

stop_probe() {
  [ -n "$probe_pid" ] || return 0
  echo quit >&"${PROBE[1]}" 2>/dev/null
  timeout 30 tail --pid="$probe_pid" -f /dev/null
  kill "$probe_pid" 2>/dev/null
  probe_pid=""
}

# The value of key=... in the last result line.
value() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$result"; }
# The answer line that starts with $1, without it.
answer_line() {
  local l
  for l in "${answer[@]}"; do
    case $l in "$1 "*) echo "${l#"$1 "}"; return 0 ;; esac
  done
  return 1
}

win_path() { echo "Z:$1"; }
