#!/usr/bin/env bash
# Builds pivek's web page and writes the static site to dist/web/:
#   index.html, pivek.css, loader.js   the page's shell (src/ui/web/site/)
#   values.js                          the values kept in the link and on
#                                      the device
#   pivek.js, pivek.wasm               the program: the window's description,
#                                      its components and the calculation,
#                                      compiled with Emscripten (preset web,
#                                      build-web/)
#   manifest.webmanifest, sw.js        installable, and usable offline after
#                                      the first visit
#   pivek-192.png, pivek-512.png,      the icon, drawn by the icon tool built
#   pivek-maskable-512.png
#                                      for this machine in build-web/host
#                                      (cmake/PivekHostTools.cmake)
# Every file of dist/web/ goes on any static web host as it is; the host
# should serve .wasm as application/wasm. Arguments go to the configuring
# cmake (e.g. -DPIVEK_HOST_TEST_TOOLS=ON).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web

echo "== the program for the browser in build-web/ (Emscripten), its icons in build-web/host/"
cmake --preset web "$@" >/dev/null
nice -n 10 cmake --build --preset web -j"$(nproc)" --target pivek pivek_host_tools

out=dist/web
rm -rf "$out"
mkdir -p "$out"
site=src/ui/web/site
cp "$site/index.html" "$site/pivek.css" "$site/loader.js" "$site/values.js" \
  "$site/manifest.webmanifest" "$out/"
cp build-web/src/ui/pivek.js build-web/src/ui/pivek.wasm "$out/"
icons=build-web/host/tools/icon/icons-web
cp "$icons/pivek-192.png" "$icons/pivek-512.png" "$icons/pivek-maskable-512.png" "$out/"

# The service worker's cache is named after the contents of the other files:
# a changed page replaces what browsers keep of the old one. Each file's
# SHA-256 lets the worker take it from the HTTP cache only if it is this
# version's (the page "./" is index.html).
files=(index.html pivek.css loader.js values.js manifest.webmanifest pivek.js pivek.wasm
  pivek-192.png pivek-512.png pivek-maskable-512.png)
hash=$(cd "$out" && cat "${files[@]}" | sha256sum | cut -c1-16)
integrity=$(cd "$out" && python3 -c '
import base64, hashlib, json, sys
sums = {("./" if f == "index.html" else f):
        "sha256-" + base64.b64encode(hashlib.sha256(open(f, "rb").read()).digest()).decode()
        for f in sys.argv[1:]}
print(json.dumps(sums))' "${files[@]}")
sed -e "s/@SITE_HASH@/$hash/" -e "s|@SITE_INTEGRITY@|$integrity|" "$site/sw.js" >"$out/sw.js"

# Every file that the service worker keeps must be there.
for file in $(sed -n 's/^  "\(.*\)",$/\1/p' "$out/sw.js"); do
  [ "$file" = ./ ] && continue
  [ -f "$out/$file" ] || { echo "FAIL: sw.js keeps $file, which dist/web lacks" >&2; exit 1; }
done

total=$(cat "$out"/* | wc -c)
gz=$(for f in "$out"/*; do gzip -9 -c "$f" | wc -c; done | awk '{s += $1} END {print s}')
echo "dist/web: $(ls "$out" | wc -l) files, $total bytes, $gz bytes with gzip -9 file by file"
echo "$out"
