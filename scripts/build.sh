#!/usr/bin/env bash
# Configures and builds pivek in build/ (the window, the console front end
# and the tests): CMake preset `default`, RelWithDebInfo. Arguments go to the
# configuring cmake (e.g. -DPIVEK_WINDOW_SYSTEM=none).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default "$@" >/dev/null
cmake --build --preset default -j"$(nproc)"
