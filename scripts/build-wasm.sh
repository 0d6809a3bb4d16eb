#!/usr/bin/env bash
# Builds pivek for WebAssembly with Emscripten in build-wasm/ (CMake preset
# `wasm`, Debian's emscripten with its prebuilt system libraries): the console
# program pivek-calc and the tests of the core, the calculation and the console
# front end, each a Node program (`node program.js`). Writes
# dist/wasm/pivek-calc.js with its pivek-calc.wasm beside it:
#   node dist/wasm/pivek-calc.js --separator , <trips.tsv
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "== building for WebAssembly in build-wasm/ (Emscripten, Node programs)"
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j"$(nproc)"

mkdir -p dist/wasm
cp build-wasm/src/cli/pivek-calc.js build-wasm/src/cli/pivek-calc.wasm dist/wasm/
echo "dist/wasm/pivek-calc.js: $(stat -c %s dist/wasm/pivek-calc.js) bytes," \
     "pivek-calc.wasm: $(stat -c %s dist/wasm/pivek-calc.wasm) bytes"
