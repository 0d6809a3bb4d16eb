#!/usr/bin/env bash
# Checks pivek's Debian package as a user would get it. Without an argument
# it first makes the package with scripts/package.sh.
#
#   scripts/test-package.sh [PACKAGE.deb]
#
# Unpacks the package into a scratch folder (dpkg -x) and checks that
#   - it holds every file of the desktop program, the icon in its five sizes,
#     depends on Qt's translations and recommends Qt's Wayland plugin;
#   - its version, pivek-calc --version, the metainfo's release and the
#     manual pages all name the project's version;
#   - the unpacked pivek-calc gives the recorded result of the worked example,
#     and of all recorded trips;
#   - desktop-file-validate and appstreamcli validate --no-net accept the
#     desktop entry and the metainfo;
#   - lintian reports no error (all its tags are shown).
# Any failed or missing check fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
  # It leaves its package alone in dist/linux/.
  scripts/package.sh --unchecked
  debs=(dist/linux/pivek_*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
    { echo "FAIL: no single package in dist/linux/" >&2; exit 1; }
  deb=${debs[0]}
elif [ $# -eq 1 ]; then
  deb=$1
else
  echo "usage: scripts/test-package.sh [PACKAGE.deb]" >&2
  exit 2
fi
[ -f "$deb" ] || { echo "no package at $deb" >&2; exit 1; }

for tool in dpkg-deb lintian desktop-file-validate appstreamcli gzip file; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing" >&2; exit 1; }
done

app=de.trevold.pivek
fail=0
ok() { echo "ok: $1"; }
bad() { echo "FAIL: $1"; fail=1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg-deb -x "$deb" "$root"

echo "== $deb: $(du -k "$deb" | cut -f1) KiB, $(dpkg-deb -f "$deb" Installed-Size) KiB installed"
dpkg-deb -f "$deb" Package Version Architecture Section Priority Maintainer Depends Recommends
echo "-- files"
dpkg-deb -c "$deb"

# ---- what a desktop program needs
for f in usr/bin/pivek usr/bin/pivek-calc; do
  [ -f "$root/$f" ] && [ -x "$root/$f" ] && ok "$f" || bad "$f missing or not executable"
done
for f in usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
  usr/share/man/man1/pivek.1.gz usr/share/man/man1/pivek-calc.1.gz \
  usr/share/doc/pivek/copyright usr/share/doc/pivek/changelog.Debian.gz; do
  [ -s "$root/$f" ] && ok "$f" || bad "$f missing or empty"
done
for size in 16 24 32 48 256; do
  icon=usr/share/icons/hicolor/${size}x${size}/apps/$app.png
  if [ -f "$root/$icon" ] && file "$root/$icon" | grep -q "PNG image data, $size x $size,"; then
    ok "$icon"
  else
    bad "$icon missing or not a $size x $size PNG"
  fi
done
# Directories 755, files 644, programs 755, everything root's.
if dpkg-deb -c "$deb" | awk '
    { mode = $1; owner = $2 }
    owner != "root/root" { exit 1 }
    mode ~ /^d/ && mode != "drwxr-xr-x" { exit 1 }
    mode ~ /^-/ && mode != "-rw-r--r--" && !($6 ~ /^\.\/usr\/bin\// && mode == "-rwxr-xr-x") { exit 1 }'
then ok "permissions and ownership"; else bad "permissions or ownership"; fi

# ---- what the window needs besides libraries
depends=$(dpkg-deb -f "$deb" Depends)
grep -qE '(^|, )qt6-translations-l10n($|[ ,])' <<<"$depends" &&
  ok "depends on qt6-translations-l10n (Qt's German texts)" ||
  bad "no dependency on qt6-translations-l10n: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qE '(^|, )qt6-wayland($|[ ,])' <<<"$recommends" &&
  ok "recommends qt6-wayland (the window in a Wayland session)" ||
  bad "does not recommend qt6-wayland: $recommends"

# ---- one version everywhere
debver=$(dpkg-deb -f "$deb" Version)
version=${debver%-*}
calcver=$("$root/usr/bin/pivek-calc" --version | head -n 1)
[ "$calcver" = "pivek-calc $version" ] && ok "pivek-calc --version: $calcver" ||
  bad "pivek-calc --version says '$calcver', the package $debver"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app.metainfo.xml" &&
  ok "metainfo release $version" || bad "metainfo does not name release $version"
for page in pivek pivek-calc; do
  gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH .* \"pivek $version\"" &&
    ok "$page(1) names pivek $version" || bad "$page(1) does not name pivek $version"
done
gzip -dc "$root/usr/share/doc/pivek/changelog.Debian.gz" | head -n 1 | grep -qF "pivek ($debver)" &&
  ok "changelog names $debver" || bad "changelog does not name $debver"

# ---- the unpacked program on the worked example
trip=$(printf '500\t250\t100\t0.5\t300\t20\t100\t0.75\t0.5\t0')
data=tests/cli/data
row=$(grep -nxF -m 1 "$trip" "$data/trips.tsv" | cut -d: -f1)
if [ -z "$row" ]; then
  bad "the worked example is not among the recorded trips in $data/trips.tsv"
else
  expected=$(sed -n "${row}p" "$data/trips-point.expected")
  actual=$(printf '%s\n' "$trip" | "$root/usr/bin/pivek-calc" --separator .)
  if [ -n "$expected" ] && [ "$actual" = "$expected" ]; then
    ok "worked example: $(printf '%s' "$actual" | cut -f8,10,11 | tr '\t' ' ')"
  else
    bad "worked example"
    echo "  expected: $expected"
    echo "  actual:   $actual"
  fi
fi

# The package's build flags differ from the test build's: all recorded trips,
# byte for byte.
if LC_ALL=C "$root/usr/bin/pivek-calc" --separator . <"$data/trips.tsv" >"$scratch/trips.out" &&
   cmp -s "$data/trips-point.expected" "$scratch/trips.out"; then
  ok "all $(wc -l <"$data/trips.tsv") recorded trips"
else
  bad "recorded trips differ from $data/trips-point.expected"
fi

# ---- validators
echo "-- desktop-file-validate"
if desktop-file-validate "$root/usr/share/applications/$app.desktop"; then
  ok "desktop-file-validate"
else
  bad "desktop-file-validate"
fi
echo "-- appstreamcli validate --no-net"
if appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml"; then
  ok "appstreamcli validate"
else
  bad "appstreamcli validate"
fi
echo "-- lintian"
if lintian --display-info --pedantic --fail-on error "$deb"; then
  ok "lintian: no error"
else
  bad "lintian reports errors"
fi

if [ $fail -ne 0 ]; then
  echo "package check FAILED"
  exit 1
fi
echo "package check passed"
