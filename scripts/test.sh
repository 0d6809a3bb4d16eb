#!/usr/bin/env bash
# Installs what is missing, builds pivek and runs every test through CTest:
# the core, the calculation, the console front end and the window (offscreen
# and on a virtual display); then the core and calculation tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)")
for extra in scripts/test-sanitizers.sh scripts/test-fuzz.sh; do
  if [ -x "$extra" ]; then "$extra"; fi
done
