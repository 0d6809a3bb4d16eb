#!/usr/bin/env bash
# Builds pivek in Release mode in build-package/ and makes its Debian package
# with CPack: dist/linux/pivek_<version>-<revision>_<arch>.deb. The binaries
# are built with Debian's hardening flags and stripped; the package's
# dependencies come from dpkg-shlibdeps. Then scripts/test-package.sh checks
# the package (lintian, desktop-file-validate, appstreamcli, the worked
# example), unless --unchecked is given. The last line printed is the
# package's path.
#
#   scripts/package.sh [--unchecked]
set -euo pipefail
cd "$(dirname "$0")/.."

check=yes
case "${1:-}" in
  "") ;;
  --unchecked) check=no ;;
  *) echo "usage: scripts/package.sh [--unchecked]" >&2; exit 2 ;;
esac

scripts/install-deps.sh package

build=build-package
dist=dist/linux

# Debian's hardening flags, on top of CMake's Release flags; they keep the
# arithmetic options of CMakeLists.txt and change no floating-point result.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
# Paths into this folder are not kept in the binaries.
cxxflags="$cxxflags -ffile-prefix-map=$PWD=."
ldflags=$(dpkg-buildflags --get LDFLAGS)

echo "== building pivek (Release) in $build/"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DPIVEK_WINDOW_SYSTEM=qt -DPIVEK_BUILD_TESTS=OFF -DPIVEK_BUILD_BENCH=OFF -DPIVEK_BUILD_FUZZ=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j"$(nproc)"

echo "== making the Debian package"
staging=$build/cpack
rm -rf "$staging"
mkdir -p "$staging" "$dist"
# A file-creation mask that lets group or others write would show in the
# package's files.
(umask 022 && cd "$build" && cpack -G DEB -B "$PWD/cpack" >/dev/null)
debs=("$staging"/pivek_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
  { echo "CPack made no single package in $staging" >&2; exit 1; }
rm -f "$dist"/pivek_*.deb
deb=$dist/$(basename "${debs[0]}")
mv "${debs[0]}" "$deb"
rm -rf "$staging"

if [ $check = yes ]; then
  scripts/test-package.sh "$deb"
fi
echo "$deb"
