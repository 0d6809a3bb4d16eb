#!/usr/bin/env bash
# Installs what the window needs, builds the program pivek alone (Release, no
# tests, no benchmarks) in build-window/ and opens its window. Arguments go to
# the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh window
cmake --preset window >/dev/null
cmake --build --preset window --target pivek -j"$(nproc)"
exec build-window/src/ui/pivek "$@"
