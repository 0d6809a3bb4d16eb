#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing pivek need,
# skipping the package manager when everything is already there.
set -euo pipefail

packages=(
  # build
  g++ cmake make pkg-config
  # a German locale for the tests of the regional decimal separator
  locales
  # tests and benchmarks of the core
  libgtest-dev libgmock-dev libbenchmark-dev
  # the independent reference for the correctly rounded functions
  libmpfr-dev
  # the window, and Qt's German texts for it
  qt6-base-dev libgl-dev fonts-liberation fonts-dejavu-core qt6-translations-l10n
  # the real-display test
  xvfb xauth xdotool x11-apps x11-utils imagemagick libx11-dev
  # the window read through the accessibility bus (AT-SPI) in a D-Bus session
  at-spi2-core python3-pyatspi dbus-daemon
  # sanitizers and fuzzing with clang; the source style check
  clang libclang-rt-14-dev clang-format
  # timing whole commands in the benchmarks
  hyperfine
  # the Windows programs: MinGW-w64 cross compilers, GoogleTest's sources to
  # build with them, and Wine to run the results, with its own fonts ("MS
  # Sans Serif"); the window's test under Wine uses xvfb and imagemagick
  # from above
  g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest
  wine wine64 fonts-wine
  # ARM64: the cross compiler for static programs and qemu-aarch64 to run them
  # (GoogleTest from the googletest sources above)
  g++-aarch64-linux-gnu qemu-user
  # WebAssembly: Emscripten with its prebuilt system libraries; its programs
  # and the compiler's own scripts run on Node (a dependency of emscripten)
  emscripten
  # the Debian package: building it, its dependencies, and checking it
  dpkg-dev file lintian desktop-file-utils appstream man-db
  # the browsers that the web page's tests and benchmark drive
  chromium firefox-esr
)
# Node.js with npm drives the browsers (puppeteer-core) and runs emcc's
# helpers; a Node.js installed otherwise, with its own npm, serves as well.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

# The German locale, generated once, for the tests of the decimal comma.
ensure_german_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: could not generate de_DE.UTF-8"
  fi
}

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  ensure_german_locale
  exit 0
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
ensure_german_locale
