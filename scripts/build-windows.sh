#!/usr/bin/env bash
# Cross-builds the Windows programs with MinGW-w64 in build-windows/ (CMake
# preset `windows`): pivek-calc.exe and the tests of the core, the calculation
# and the console front end. Writes dist/windows/pivek-calc.exe and checks that
# it needs no DLL beyond those every Windows has: the C++ and GCC run-times and
# winpthreads are linked in.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "== building the Windows programs in build-windows/ (MinGW-w64)"
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)"

mkdir -p dist/windows
exe=dist/windows/pivek-calc.exe
x86_64-w64-mingw32-strip -o "$exe" build-windows/src/cli/pivek-calc.exe

# The DLLs the program imports, one per line.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || { echo "FAIL: objdump lists no imported DLL of $exe" >&2; exit 1; }
# Part of every Windows: the kernel, the C run-time (msvcrt, or the universal
# one with its api-ms-win-crt-* forwarders) and the basic system libraries.
system='^(kernel32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+|advapi32|user32|gdi32|shell32|ole32|oleaut32|ws2_32|bcrypt|ntdll)\.dll$'
foreign=$(echo "$imports" | grep -Eiv "$system" || true)
if [ -n "$foreign" ]; then
  echo "FAIL: $exe needs DLLs that Windows does not have:" >&2
  echo "$foreign" | sed 's/^/  /' >&2
  exit 1
fi
echo "$exe: $(stat -c %s "$exe") bytes, imports only $(echo $imports | tr ' ' ',')"
