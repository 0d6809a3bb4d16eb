#!/usr/bin/env bash
# Installs what is missing, builds pivek and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/src/ui/pivek "$@"
