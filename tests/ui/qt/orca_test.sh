#!/usr/bin/env bash
# pivek read by a real screen reader: Orca with German speech reads the
# program on a private Xvfb, in a D-Bus session and accessibility bus of
# their own, while orca_check.py types into the window and checks what Orca
# says (its debug log records every utterance; speech-dispatcher speaks it to
# no sound device).
#
#   orca_test.sh PIVEK PIVEK_CALC ORCA_CHECK FORM_FACTS OUTPUT_FOLDER
#
# Everything runs in a process namespace of its own: Orca refuses to start
# beside another Orca of the same user, and one on the desktop or in another
# test must neither stop this one nor be stopped by it. Nothing outside
# OUTPUT_FOLDER is written (runtime folder, settings, speech-dispatcher's
# configuration); the logs stay there. A missing tool fails the test:
# scripts/install-deps.sh installs them all.
set -uo pipefail

# On standard output: the session's standard error goes to its log.
fail() {
  echo "FAIL: $*"
  exit 1
}

[ $# -eq 5 ] || fail "usage: orca_test.sh PIVEK PIVEK_CALC ORCA_CHECK FORM_FACTS OUTPUT_FOLDER"
pivek=$1
calc=$2
check=$3
form_facts=$4
out=$5

if [ -z "${PIVEK_ORCA_STAGE:-}" ]; then
  for tool in Xvfb xdotool dbus-run-session orca speech-dispatcher unshare; do
    command -v "$tool" >/dev/null 2>&1 ||
      fail "$tool is not installed (scripts/install-deps.sh installs it)"
  done
  [ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] ||
    fail "speech-dispatcher's espeak-ng module is missing (speech-dispatcher-espeak-ng)"
  [ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
    fail "the accessibility bus is not installed (at-spi2-core)"
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' ||
    fail "the locale de_DE.UTF-8 is missing (scripts/install-deps.sh generates it)"
  mkdir -p "$out"
  # A process namespace of our own (as root, or as a user mapped to root in
  # a user namespace); when the test ends, so does everything started in it.
  namespace=(unshare --pid --fork --mount-proc --kill-child)
  [ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --pid --fork --mount-proc
    --kill-child)
  why=$("${namespace[@]}" true 2>&1) || fail "no process namespace of our own: $why"
  exec env PIVEK_ORCA_STAGE=session "${namespace[@]}" \
    dbus-run-session -- "$0" "$@" 2>"$out/session.log"
fi

out=$(cd "$out" && pwd)
rm -rf "$out/runtime" "$out/orca" "$out/speechd"
rm -f "$out"/*.log "$out/facts.json"
exec 2>>"$out/session.log"

# German, as a German user hears it: Orca's words, and pivek's decimal comma.
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
# A runtime folder of our own (the accessibility bus and speech-dispatcher
# put their sockets there), settings kept in memory, configuration and data
# in OUTPUT_FOLDER.
export XDG_RUNTIME_DIR=$out/runtime XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data \
  XDG_CACHE_HOME=$out/cache GSETTINGS_BACKEND=memory
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

"$form_facts" --json >"$out/facts.json" || fail "form-facts --json failed"
facts=$("$form_facts" --shell) || fail "form-facts --shell failed"
eval "$facts"

. "$(dirname "${BASH_SOURCE[0]}")"/../own_display.sh
start_own_display 1024x768x24 "$out/xvfb.log" || fail "no virtual display"

# speech-dispatcher with its espeak-ng voices, speaking to ALSA's null
# device: the machine may have no sound card. Started here rather than by
# Orca, which gives it only ten seconds.
mkdir -p "$out/speechd/log"
ln -s /etc/speech-dispatcher/modules "$out/speechd/modules"
cat >"$out/speechd/speechd.conf" <<'EOF'
LogLevel 3
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
speech-dispatcher --spawn --timeout 0 --config-dir "$out/speechd" --log-dir "$out/speechd/log" \
  >"$out/speechd.log" 2>&1 || fail "speech-dispatcher did not start (see $out/speechd.log)"
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] ||
  fail "speech-dispatcher has no socket (see $out/speechd.log)"

# Orca's settings in OUTPUT_FOLDER: its defaults, with a debug log that is
# written line by line, so that the check reads each utterance as it comes.
mkdir -p "$out/orca"
cat >"$out/orca/orca-customizations.py" <<'EOF'
import orca.debug as _debug
if _debug.debugFile is not None:
    _debug.debugFile.flush()
    _debug.debugFile = open(_debug.debugFile.name, "a", buffering=1, encoding="utf-8")
EOF
orca --user-prefs "$out/orca" --disable braille --debug-file "$out/orca.log" \
  >"$out/orca-output.log" 2>&1 &
orca_pid=$!
# Ready when it has said that it runs (or has ended).
orca_spoke_or_ended() {
  grep -q "SPEECH OUTPUT" "$out/orca.log" 2>/dev/null || ! kill -0 "$orca_pid" 2>/dev/null
}
# shellcheck source=tests/ui/deadline.sh
. "$(dirname "${BASH_SOURCE[0]}")"/../deadline.sh
within_deadline orca_spoke_or_ended
grep -q "SPEECH OUTPUT" "$out/orca.log" || {
  kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended at start-up (see $out/orca.log)"
  fail "Orca said nothing within $deadline s of its start (see $out/orca.log)"
}

# Qt serves the accessibility bus whether or not the desktop's settings ask
# for it (they are in memory here).
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$pivek" >"$out/pivek.log" 2>&1 &
win=$(timeout 60 xdotool search --sync --onlyvisible --name "^${form_title}\$" | head -n1)
[ -n "$win" ] || fail "the window did not appear"

timeout 600 /usr/bin/python3 "$check" "$out/facts.json" "$out/orca.log" "$calc" 2>&1 |
  tee "$out/check.log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "Orca's speech check failed (exit status $status, see $out/check.log)"
