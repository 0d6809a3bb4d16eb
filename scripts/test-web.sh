#!/usr/bin/env bash
# The web page in real browsers: builds dist/web (scripts/build-web.sh),
# serves it on 127.0.0.1 and runs tests/ui/web/page.test.mjs (and
# values.test.mjs, which serves the site itself) in headless
# Chromium (language en-US: the decimal point) and headless Firefox ESR
# (de-DE: the decimal comma), both driven by puppeteer-core (pinned in
# tests/ui/web/package-lock.json, installed with npm ci). The Linux
# pivek-calc, built for this machine in build-web/host with the web build's
# other host tools, is the reference of every result.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh tests
scripts/build-web.sh -DPIVEK_HOST_TEST_TOOLS=ON
host=build-web/host

work=build-web/webtest
mkdir -p "$work"
$host/tests/ui/probes/form-facts --json >"$work/facts.json"
$host/tools/tripgen/tripgen web >"$work/trips.tsv"

echo "== puppeteer-core (npm ci)"
(cd tests/ui/web && npm ci --no-audit --no-fund --loglevel=error)

export PIVEK_SITE=$PWD/dist/web PIVEK_FACTS=$PWD/$work/facts.json PIVEK_TRIPS=$PWD/$work/trips.tsv
export PIVEK_CALC=$PWD/$host/src/cli/pivek-calc
# Firefox keeps its profile under HOME; a fresh one for each run.
export HOME=$PWD/$work/home
rm -rf "$HOME" && mkdir -p "$HOME"

status=0
run() { # browser language separator
  echo "== $1 (language $2)"
  (cd tests/ui/web && PIVEK_BROWSER=$1 PIVEK_LANGUAGE=$2 PIVEK_SEPARATOR=$3 \
    node --test --test-reporter=spec page.test.mjs planner.test.mjs layout.test.mjs values.test.mjs) || status=1
}
run chromium en-US .
run firefox de-DE ,
exit $status
