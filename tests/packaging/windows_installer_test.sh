#!/usr/bin/env bash
# The Windows installer under Wine, as an administrator would use it:
#
#   windows_installer_test.sh SETUP.EXE PIVEK_WINPROBE.EXE OUTPUT_FOLDER
#
# Checked: the installer asks for no administrator rights; a silent install
# (/S) puts the programs and read-me files, byte for byte those of the zip's
# folder beside SETUP.EXE, into the user's programs folder, a shortcut into
# the user's Start menu and an entry with name, version, publisher, icon and
# uninstaller into the user's list of installed programs; the installed
# pivek-calc.exe prints the worked example, and the installed pivek.exe comes
# up with its first results (read by the probe in a Wine desktop on a
# private Xvfb); while it runs, the uninstaller refuses: silent (/S) with a
# status other than 0, interactive asking to close it (Retry asks again while
# it still runs, Cancel ends), removing nothing either way; once it has
# ended, a silent uninstall ends with status 0 and leaves no file, folder,
# shortcut or registry entry of pivek behind.
#
# Every wait is for what it needs (a window, a process's end) and fails only
# after a deadline that holds on a machine many times slower than an idle
# one. Runs in the Wine prefix of WINEPREFIX (set up by cmake/wine-run.sh).
set -uo pipefail

[ $# -eq 3 ] || {
  echo "usage: windows_installer_test.sh SETUP.EXE PIVEK_WINPROBE.EXE OUTPUT_FOLDER" >&2
  exit 2
}
setup=$(realpath "$1")
winprobe=$(realpath "$2")
out=$3
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix}"
export WINEDEBUG=-all
# libgcc_s loaded from the start: see cmake/wine-run.sh.
export LD_PRELOAD="libgcc_s.so.1${LD_PRELOAD:+:$LD_PRELOAD}"
mkdir -p "$out"
out=$(realpath "$out")
rm -f "$out"/*.log

failures=()
fail() {
  echo "FAIL: $*" >&2
  failures+=("$*")
}
die() {
  echo "FAIL: $*" >&2
  exit 1
}

xvfb_pid=""
cleanup() {
  declare -F stop_probe >/dev/null && stop_probe
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT

version=$(basename "$setup" | sed -n 's/^pivek-\(.*\)-setup\.exe$/\1/p')
[ -n "$version" ] || die "$setup is not named pivek-<version>-setup.exe"
zip=$(dirname "$setup")/pivek-$version-windows-x86_64.zip
[ -f "$zip" ] || die "no $zip beside the installer"
unpacked=$(mktemp -d)
trap 'cleanup; rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip") || die "cannot unpack $zip"
files=(pivek.exe pivek-calc.exe LIESMICH.txt README.txt)

# ---- no administrator rights ---------------------------------------------------
if grep -aq 'level="asInvoker"' "$setup"; then
  echo "ok: the installer runs with the user's rights (asInvoker)"
else
  fail "the installer's manifest does not ask for the user's rights alone"
fi

# ---- where a user's programs go -------------------------------------------------
unix_of() { winepath -u "$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
local_appdata=$(unix_of '%LOCALAPPDATA%')
appdata=$(unix_of '%APPDATA%')
[ -d "$local_appdata" ] && [ -d "$appdata" ] || die "no user folders in $WINEPREFIX"
folder=$local_appdata/Programs/Pivek
shortcut="$appdata/Microsoft/Windows/Start Menu/Programs/Pivek.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pivek'
# The entry's values; nothing when there is no entry.
registry() {
  local values
  values=$(wine reg query "$key" 2>/dev/null) && tr -d '\r' <<<"$values"
}
# A value of the entry: its data after the type.
entry_value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry"; }
. "$(dirname "${BASH_SOURCE[0]}")"/../ui/deadline.sh
uninstalled() { ! [ -e "$folder" ] && [ -z "$(registry)" ]; }

# A run left over from a failed earlier test goes first (the uninstaller of
# an older build may run on after its start).
if [ -x "$folder/uninstall.exe" ]; then
  wine "$folder/uninstall.exe" /S
  within_deadline uninstalled || die "the uninstaller of an earlier run left $folder"
fi

# ---- silent install ---------------------------------------------------------------
wine "$setup" /S >"$out/install.log" 2>&1 || fail "the silent install ended with $?"
for f in "${files[@]}"; do
  if ! [ -f "$folder/$f" ]; then
    fail "no $f in $folder"
  elif ! cmp -s "$folder/$f" "$(find "$unpacked" -name "$f")"; then
    fail "the installed $f differs from the zip's"
  fi
done
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller in $folder"
echo "installed: $(cd "$folder" 2>/dev/null && ls | tr '\n' ' ')"
[ -f "$shortcut" ] && echo "ok: the Start menu has Pivek.lnk" || fail "no shortcut $shortcut"
if grep -aq 'pivek.exe' "$shortcut" 2>/dev/null; then :; else fail "the shortcut names no pivek.exe"; fi

entry=$(registry)
echo "$entry" >"$out/uninstall-entry.log"
check_value() { # name expected
  local got
  got=$(entry_value "$1")
  if [ "$got" = "$2" ]; then
    echo "ok: $1 is '$got'"
  else
    fail "$1 of the installed program is '$got', not '$2'"
  fi
}
windows_folder=$(winepath -w "$folder" 2>/dev/null | tr -d '\r')
check_value DisplayName Pivek
check_value DisplayVersion "$version"
check_value Publisher TREVOLD
check_value DisplayIcon "$windows_folder\\pivek.exe,0"
check_value UninstallString "\"$windows_folder\\uninstall.exe\""
check_value QuietUninstallString "\"$windows_folder\\uninstall.exe\" /S"
check_value InstallLocation "$windows_folder"

# ---- the installed programs start ---------------------------------------------------
worked=$(printf '500\t250\t100\t0.5\t300\t20\t100\t0.75\t0.5\t0\n' |
  wine "$folder/pivek-calc.exe" --separator . 2>"$out/pivek-calc.log" | tr -d '\r')
# The worked example of the read-me files, as the window shows it.
expected=$'E= 1800 kJ  (100 %)\tF= 981 N\tmue= 0.00873,  Fr= 8.6 N  (41 %)  Pr= 48 W'
expected+=$'\tWh= 294 kJ  (16 %)\tv= 5.6 m/s\tWa= 154 kJ  (9 %)\tFw= 6.9 N  (34 %)  Pw= 39 W'
expected+=$'\tReichweite: 87.15 km\tLeistung (Reibung+Luftwiderstand) Prw: 86 W (34%)'
expected+=$'\tclGreen\tclGreen\t'
if [ "$worked" = "$expected" ]; then
  echo "ok: the installed pivek-calc.exe prints the worked example"
else
  fail "the installed pivek-calc.exe prints: $worked"
fi

. "$(dirname "${BASH_SOURCE[0]}")"/../ui/own_display.sh
. "$(dirname "${BASH_SOURCE[0]}")"/../ui/probes/winprobe/winprobe.sh
# Everything of the installation that a refused uninstall leaves as it was.
installed_state() {
  (cd "$folder" 2>/dev/null && ls -A) | tr '\n' ' '
  [ -e "$shortcut" ] && echo "shortcut"
  registry | grep -c REG_
}
start_own_display 1024x768x24 "$out/xvfb.log" || die "no virtual display for the installed window"
desktop="pivek-installed-$$"
cat >"$out/desktop.reg" <<EOF
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"$desktop"="1024x768"

[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\pivek.exe\\Explorer]
"Desktop"="$desktop"

[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\uninstall.exe\\Explorer]
"Desktop"="$desktop"

[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\$(basename "$winprobe")\\Explorer]
"Desktop"="$desktop"
EOF
wine regedit /S "$(winepath -w "$out/desktop.reg" 2>/dev/null)" >/dev/null 2>&1 ||
  die "could not register the Wine desktop"
start_probe "$winprobe"

# The probe takes over the installed program's window and compares its first
# results with the calculation's.
wine "$folder/pivek.exe" >"$out/pivek.log" 2>&1 &
started=$!
if probe attach && probe results; then
  echo "ok: the installed pivek.exe shows the worked example's results"
else
  fail "the installed pivek.exe did not come up with its results (see $out/probe.log)"
fi

# ---- no uninstall while the program runs ----------------------------------------------
before=$(installed_state)
wine "$folder/uninstall.exe" /S >"$out/uninstall-running.log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  echo "ok: the silent uninstall refused while pivek.exe runs (status $status)"
else
  fail "the silent uninstall ended with status 0 while pivek.exe runs"
fi
after=$(installed_state)
[ "$after" = "$before" ] && echo "ok: the refused uninstall removed nothing" ||
  fail "the refused silent uninstall changed the installation: $before -> $after"

# Interactive, it asks to close the program; Retry asks again while it still
# runs, Cancel ends it.
still_running_de="Pivek läuft noch. Bitte schließen Sie Pivek und wählen Sie dann Wiederholen."
still_running_en="Pivek is still running. Please close Pivek, then choose Retry."
asks_to_close() {
  local text
  probe other-box || return
  text=$(answer_line text)
  if [ "$text" = "$still_running_de" ] || [ "$text" = "$still_running_en" ]; then
    echo "ok: the uninstaller asks: $text"
  else
    fail "the uninstaller's box says: '$text'"
  fi
  # Retry (4) and Cancel (2).
  answer_line "button 4" >/dev/null && answer_line "button 2" >/dev/null ||
    fail "the uninstaller's box has not Retry and Cancel: ${answer[*]}"
}
wine "$folder/uninstall.exe" >"$out/uninstall-asking.log" 2>&1 &
asking=$!
asks_to_close
probe press-other-box 4
asks_to_close
probe press-other-box 2
wait "$asking"
status=$?
[ "$status" -ne 0 ] && echo "ok: cancelled, the uninstaller ended with status $status" ||
  fail "the cancelled uninstall ended with status 0"
after=$(installed_state)
[ "$after" = "$before" ] && echo "ok: the cancelled uninstall removed nothing" ||
  fail "the cancelled uninstall changed the installation: $before -> $after"

probe close alt-f4
wait "$started"
stop_probe

# ---- silent uninstall ---------------------------------------------------------------
# It hands the removal over to a copy of itself in the temporary folder and
# ends; the copy removes the folder, the file of the uninstaller included.
wine "$folder/uninstall.exe" /S >"$out/uninstall.log" 2>&1
status=$?
[ "$status" -eq 0 ] && echo "ok: the silent uninstall ended with status 0" ||
  fail "the silent uninstall ended with $status"
within_deadline uninstalled
if [ -e "$folder" ]; then
  fail "the uninstall left $folder: $(ls -A "$folder" | tr '\n' ' ')"
else
  echo "ok: the program's folder is gone"
fi
[ -e "$shortcut" ] && fail "the uninstall left the shortcut" || echo "ok: the shortcut is gone"
if [ -n "$(registry)" ]; then
  fail "the uninstall left the entry $key"
else
  echo "ok: the entry in the list of installed programs is gone"
fi

if [ ${#failures[@]} -ne 0 ]; then
  echo "FAILED: ${#failures[@]} checks"
  exit 1
fi
echo "PASS"
