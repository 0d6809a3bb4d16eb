#!/usr/bin/env bash
# Cross-builds the Windows programs with MinGW-w64 in build-windows/ (CMake
# preset `windows`): the window pivek.exe on the Win32 API, the console
# program pivek-calc.exe and the tests of the core, the calculation, the
# console front end and the Win32 backend. Writes to dist/windows/:
#   pivek.exe, pivek-calc.exe                    (stripped)
#   pivek-<version>-windows-x86_64.zip           (both with a read-me, German
#                                                 and English)
#   pivek-<version>-setup.exe                    (the same files as an
#                                                 installer for the current
#                                                 user, made with NSIS)
# and checks that the programs need no DLL beyond those every Windows has
# (the C++ and GCC run-times and winpthreads are linked in), and that the
# read-mes have Windows line ends throughout and end with the terms of
# LICENSE in their language. The program icon is drawn by a build of the
# icon tool for this machine inside build-windows/host
# (cmake/PivekHostTools.cmake). Arguments go to the configuring cmake (e.g.
# -DPIVEK_HOST_TEST_TOOLS=ON).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows

echo "== building the Windows programs in build-windows/ (MinGW-w64)"
cmake --preset windows "$@" >/dev/null
cmake --build --preset windows -j"$(nproc)"

mkdir -p dist/windows
rm -f dist/windows/pivek-*-windows-x86_64.zip dist/windows/pivek-*-setup.exe
[ -n "$(ls build-windows/dist/pivek-*-setup.exe 2>/dev/null)" ] ||
  { echo "FAIL: no installer in build-windows/dist/ (is makensis installed?)" >&2; exit 1; }
cp build-windows/dist/pivek.exe build-windows/dist/pivek-calc.exe \
  build-windows/dist/pivek-*-windows-x86_64.zip build-windows/dist/pivek-*-setup.exe dist/windows/

# Part of every Windows: the kernel, the C run-time (msvcrt, or the universal
# one with its api-ms-win-crt-* forwarders), the basic system libraries, and
# the window's: the common controls (edit boxes' look, hints) and GDI.
system='^(kernel32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+|advapi32|user32|gdi32|comctl32|shell32|ole32|oleaut32|ws2_32|bcrypt|ntdll)\.dll$'
check_program() { # exe subsystem
  local exe=$1 imports foreign subsystem
  imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
  [ -n "$imports" ] || { echo "FAIL: objdump lists no imported DLL of $exe" >&2; exit 1; }
  foreign=$(echo "$imports" | grep -Eiv "$system" || true)
  if [ -n "$foreign" ]; then
    echo "FAIL: $exe needs DLLs that Windows does not have:" >&2
    echo "$foreign" | sed 's/^/  /' >&2
    exit 1
  fi
  subsystem=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*(\(.*\))$/\1/p')
  [ "$subsystem" = "$2" ] || { echo "FAIL: $exe is a '$subsystem' program, not '$2'" >&2; exit 1; }
  echo "$exe: $(stat -c %s "$exe") bytes, $subsystem, imports only $(echo $imports | tr ' ' ',')"
}
check_program dist/windows/pivek.exe "Windows GUI"
check_program dist/windows/pivek-calc.exe "Windows CUI"
setup=$(ls dist/windows/pivek-*-setup.exe)
echo "$setup: $(stat -c %s "$setup") bytes"

zip=$(ls dist/windows/pivek-*-windows-x86_64.zip)
echo "$zip: $(stat -c %s "$zip") bytes:"
cmake -E tar tf "$zip" | sed 's/^/  /'
# Unpacked, it holds the two programs of dist/windows/ and the read-me files.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$OLDPWD/$zip")
# The paragraphs of LICENSE under one heading (English, Deutsch).
license_terms() {
  awk -v heading="$1" 'BEGIN { RS = "" }
    /^[^\n]*\n-+$/ { inside = $1 == heading; next }
    inside { printf "%s%s", separator, $0; separator = "\n\n" }' LICENSE
}
for f in pivek.exe pivek-calc.exe LIESMICH.txt README.txt; do
  found=$(find "$unpacked" -name "$f")
  [ -n "$found" ] || { echo "FAIL: $zip holds no $f" >&2; exit 1; }
  case $f in
    *.exe) cmp -s "$found" "dist/windows/$f" ||
      { echo "FAIL: $f in $zip differs from dist/windows/$f" >&2; exit 1; } ;;
    *.txt)
      [ "$(grep -c $'\r$' "$found")" = "$(wc -l <"$found")" ] ||
        { echo "FAIL: $f in $zip has lines without a Windows line end" >&2; exit 1; }
      if [ $f = README.txt ]; then language=English; else language=Deutsch; fi
      terms=$(license_terms $language)
      if [ -z "$terms" ] || [ "$(tr -d '\r' <"$found" | tail -n "$(wc -l <<<"$terms")")" != "$terms" ]; then
        echo "FAIL: $f in $zip does not end with the $language terms of LICENSE" >&2
        exit 1
      fi
      ;;
  esac
done
