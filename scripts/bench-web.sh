#!/usr/bin/env bash
# Measures the web page: builds dist/web (scripts/build-web.sh), then
# bench/web/bench-web.mjs prints the size, the time to the first results,
# a keystroke's work and Lighthouse's scores beside the goals (reported,
# never asserted). Lighthouse 12.2.3 and puppeteer-core are pinned in
# bench/web/package-lock.json. Results in build-web/bench/. On a busy
# machine, compare two builds with their loads interleaved:
#   node bench/web/bench-ab.mjs SITE_A SITE_B
# Where the start goes, step by step from the browser's trace, and which
# functions it runs:
#   node bench/web/trace-start.mjs SITE RESULTS_FOLDER
#   node bench/web/profile-start.mjs SITE
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
(cd bench/web && npm ci --no-audit --no-fund --loglevel=error)
node bench/web/bench-web.mjs dist/web build-web/bench
