#!/usr/bin/env bash
# The short fuzzing run of the test command: every libFuzzer target for
# PIVEK_FUZZ_SECONDS (default 20) seconds, one after the other, about two
# minutes for the six targets. Fails on any crash, sanitizer report, hang or
# running out of memory. scripts/fuzz-long.sh runs them for longer.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/fuzz-long.sh "${PIVEK_FUZZ_SECONDS:-20}" 1
