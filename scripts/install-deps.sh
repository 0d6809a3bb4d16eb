#!/usr/bin/env bash
# Installs the Debian packages that a purpose needs, skipping the package
# manager when everything is already there:
#
#   scripts/install-deps.sh window        # build and open the window (scripts/run.sh)
#   scripts/install-deps.sh tests         # the Linux tests, sanitizers, fuzzing, benchmarks
#   scripts/install-deps.sh windows       # the Windows programs and their tests under Wine
#   scripts/install-deps.sh package       # the Debian package and its checks
#   scripts/install-deps.sh arm64         # the ARM64 build and its tests under qemu
#   scripts/install-deps.sh wasm          # the WebAssembly build and its tests under Node
#   scripts/install-deps.sh web           # the web page and its tests in Chromium and Firefox
#   scripts/install-deps.sh all           # everything the test command needs
#   scripts/install-deps.sh load          # stress-ng for scripts/test-under-load.sh
#
# Several purposes may be given at once.
set -euo pipefail

# Each purpose's packages; a purpose takes those of the ones it builds on.
declare -A needs=(
  # building the window and the console program (with Make or Ninja; ccache
  # shares compilations between the build trees), and Qt's German texts
  [window]="g++ cmake make ninja-build pkg-config ccache qt6-base-dev libgl-dev fonts-liberation
           fonts-dejavu-core qt6-translations-l10n"
  # the tests and benchmarks of the core (GoogleTest, Google Benchmark, MPFR
  # as the independent reference); a German locale for the decimal comma;
  # the real-display test and the accessibility bus; the screen reader Orca
  # with speech-dispatcher's espeak-ng voices; sanitizers and fuzzing with
  # clang, the source style check; timing whole commands; Python for the
  # helpers of the tests (non-blocking streams, AT-SPI)
  [tests]="libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev locales python3
           xvfb xauth xdotool x11-apps x11-utils imagemagick libx11-dev
           at-spi2-core python3-pyatspi dbus-daemon
           orca speech-dispatcher speech-dispatcher-espeak-ng dbus-x11 util-linux
           clang libclang-rt-14-dev clang-format hyperfine"
  # MinGW-w64 cross compilers, GoogleTest's sources to build with them, and
  # Wine to run the results with its own fonts ("MS Sans Serif"); the
  # window's test under Wine uses xvfb and imagemagick; the installer is made
  # with NSIS
  [windows]="g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest
             wine wine64 fonts-wine xvfb xauth imagemagick nsis"
  # ARM64: the cross compiler for static programs and qemu-aarch64 to run
  # them, GoogleTest's sources to build with it
  [arm64]="g++-aarch64-linux-gnu qemu-user googletest"
  # WebAssembly: Emscripten with its prebuilt system libraries; its programs
  # and the compiler's own scripts run on Node; GoogleTest's sources
  [wasm]="emscripten googletest"
  # the Debian package: building it, its dependencies, and checking it
  [package]="dpkg-dev file lintian desktop-file-utils appstream man-db"
  # the web page: Emscripten, and the browsers that its tests and benchmark
  # drive
  [web]="emscripten chromium firefox-esr"
  # keeping every core busy while the waiting tests run again and again
  [load]="stress-ng"
)
declare -A builds_on=(
  [tests]="window"
  [windows]="window"
  [package]="window"
  [arm64]="window"
  [wasm]="window"
  [web]="window"
  [load]="tests windows web"
)
all_purposes=(window tests windows package arm64 wasm web)

usage() {
  echo "usage: $0 PURPOSE... (${all_purposes[*]} all load)" >&2
  exit 2
}
[ $# -gt 0 ] || usage

purposes=()
add_purpose() {
  local p=$1
  [ -n "${needs[$p]+x}" ] || { echo "$0: unknown purpose '$p'" >&2; usage; }
  for q in ${builds_on[$p]:-}; do add_purpose "$q"; done
  purposes+=("$p")
}
for arg in "$@"; do
  if [ "$arg" = all ]; then
    for p in "${all_purposes[@]}"; do add_purpose "$p"; done
  else
    add_purpose "$arg"
  fi
done

packages=()
for p in "${purposes[@]}"; do
  # shellcheck disable=SC2206 # the lists are words on purpose
  packages+=(${needs[$p]})
done
# Node.js with npm drives the browsers (puppeteer-core) and runs emcc's
# helpers; a Node.js installed otherwise, with its own npm, serves as well.
if printf '%s\n' "${purposes[@]}" | grep -qx web; then
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
  fi
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# The German locale, generated once, for the tests of the decimal comma.
ensure_german_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: could not generate de_DE.UTF-8"
  fi
}

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
fi
if printf '%s\n' "${purposes[@]}" | grep -qx tests; then ensure_german_locale; fi
