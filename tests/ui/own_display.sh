# A virtual X display of a test's own, for the tests and benchmarks that show
# a real window. Source it, then:
#
#   start_own_display SCREEN LOG [EXTRA_XVFB_ARGS...]
#
# starts Xvfb with one screen of SCREEN (e.g. 1024x768x24) on a display
# number it picks itself, its messages going to LOG, and waits until it
# reports the number (for up to 120 s, enough for a machine many times
# slower than an idle one). Afterwards xvfb_pid holds its process and DISPLAY names
# it; on failure it says why on standard error and returns 1. The caller ends
# it (kill "$xvfb_pid") when done.
start_own_display() {
  local screen=$1 log=$2 numberfile
  shift 2
  numberfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$numberfile" 2>"$log" &
  xvfb_pid=$!
  local end=$((SECONDS + 120))
  while [ ! -s "$numberfile" ] && [ "$SECONDS" -lt "$end" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      rm -f "$numberfile"
      echo "Xvfb ended at start-up (see $log)" >&2
      return 1
    fi
    sleep 0.05
  done
  local number
  number=$(head -n1 "$numberfile")
  rm -f "$numberfile"
  if [ -z "$number" ]; then
    echo "Xvfb reported no display number" >&2
    return 1
  fi
  export DISPLAY=":$number"
  unset XAUTHORITY
}
