#!/usr/bin/env bash
# Checks that every C++ source and header in git follows the project's
# clang-format style (.clang-format); lists the files that do not and fails.
# Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no sources found" >&2; exit 1; }
if ! out=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "FAIL: these files are not formatted (clang-format -i FILE...):"
  grep -o '^[^:]*:' <<<"$out" | sort -u | sed 's/:$//; s/^/  /'
  exit 1
fi
echo "ok: ${#files[@]} sources follow the clang-format style"
