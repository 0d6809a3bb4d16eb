#!/usr/bin/env bash
# Serves dist/web/ (scripts/build-web.sh writes it) on this computer only,
# at http://127.0.0.1:PORT/ (default 8080), and prints the address. Stop it
# with Ctrl+C.
#
#   scripts/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
[ -f dist/web/index.html ] || { echo "No dist/web/ yet: run scripts/build-web.sh first" >&2; exit 1; }
exec python3 scripts/serve-web.py dist/web "$port"
