#!/usr/bin/env bash
# Checks that the sources of one folder (src/util unless given) include each
# other without a cycle, file by file, module by module and subfolder by
# subfolder, and fails with the loop otherwise; and that no file of a
# subfolder includes a header of a folder above it, and fails with the
# include otherwise.
#
# A module is a header together with the sources that implement it; a source
# names the header it implements as its first #include (utilstr.h is
# implemented by formatnumber.cpp and parsenumber.cpp). Module A depends on
# module B when any file of A includes, directly or through other headers, a
# header of B; so a.cpp including b.h while b.cpp includes a.h is a cycle,
# although no header includes itself.
#
# Folder A depends on folder B when a file of A includes a header of B, so
# the folders form layers: src/util/detail lies below src/util, whose files
# use it, and includes nothing from there. A subfolder is the lower layer:
# its headers and sources include nothing from the folders above it, even
# where that makes no loop (when nothing above includes the subfolder, or
# when the include is in a source that nothing includes).
#
# The dependencies come from the compiler (g++ -MM), once with the x87
# extended real and once with the software one, so that every #if branch
# counts.
#
# Usage: scripts/check-include-cycles.sh [FOLDER] [--show]
#   --show  also prints the module dependencies.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$root/src/util
show=no
for arg in "$@"; do
  case $arg in
    --show) show=yes ;;
    *) folder=$(cd "$arg" && pwd) ;;
  esac
done
compiler=${CXX:-g++}

mapfile -t files < <(cd "$folder" && find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no sources in $folder" >&2; exit 1; }

# The module of a file: a header is its own; a source belongs to the header
# of its first #include "..." when that header lies in the folder (resolved
# from the source's own directory first, as the compiler does), else it is a
# module of its own.
module_of() {
  local file=$1
  case $file in
    *.h) echo "${file%.h}"; return ;;
  esac
  local first dir
  first=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' \
    "$folder/$file" | head -n1)
  dir=$(dirname "$file")
  for candidate in "$dir/$first" "$first"; do
    candidate=${candidate#./}
    if [ -n "$first" ] && [ -f "$folder/$candidate" ]; then
      candidate=$(realpath --relative-to="$folder" "$folder/$candidate")
      echo "${candidate%.h}"
      return
    fi
  done
  echo "${file%.cpp}"
}

# Every header of the folder that each file includes, directly or not, for
# one configuration (extra compiler flags in "$@"), as "file header" lines.
# One run of the compiler reads all files; its rules come one a file, each
# naming the file first and then what it includes.
includes_of_all() {
  local deps
  if ! deps=$(cd "$folder" && "$compiler" -std=c++20 -MM -x c++ -I . "$@" "${files[@]}" \
    2>"$errors"); then
    echo "FAIL: $compiler -MM could not read the files of $folder:" >&2
    grep -v 'pragma once in main file' "$errors" >&2 || true
    exit 1
  fi
  # "target.o: file a b \" and its continuation lines: one "file name" pair
  # for each name the file includes
  local pairs names paths i
  pairs=$(sed -e ':a' -e '/\\$/{N; s/\\\n//; ba}' <<<"$deps" |
    awk '{ sub(/^[^:]*:/, ""); for (i = 2; i <= NF; ++i) print $1, $i }')
  [ -n "$pairs" ] || return 0
  # the names made absolute in one call (relative ones are from the folder),
  # the folder's headers kept
  mapfile -t names < <(cut -d' ' -f2 <<<"$pairs" | sort -u)
  mapfile -t paths < <(cd "$folder" && realpath -m -- "${names[@]}")
  local -A header_of
  for i in "${!names[@]}"; do
    case ${paths[$i]} in
      "$folder"/*.h) header_of[${names[$i]}]=${paths[$i]#"$folder"/} ;;
    esac
  done
  local file name
  while read -r file name; do
    if [ -n "${header_of[$name]:-}" ]; then echo "$file ${header_of[$name]}"; fi
  done <<<"$pairs"
}

# The folder of a file, named from the project root: src/util, src/util/detail.
top=${folder#"$root"/}
folder_of() {
  local dir
  dir=$(dirname "$1")
  if [ "$dir" = . ]; then echo "$top"; else echo "$top/$dir"; fi
}

file_edges=$(mktemp)
module_edges=$(mktemp)
folder_edges=$(mktemp)
includes=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$file_edges" "$module_edges" "$folder_edges" "$includes" "$errors"' EXIT
declare -A module folder_name
for file in "${files[@]}"; do
  module[$file]=$(module_of "$file")
  folder_name[$file]=$(folder_of "$file")
  # every file appears, with or without dependencies
  echo "$file $file" >>"$file_edges"
  echo "${module[$file]} ${module[$file]}" >>"$module_edges"
  echo "${folder_name[$file]} ${folder_name[$file]}" >>"$folder_edges"
done
for flags in "" "-DPIVEK_SOFT_EXTENDED"; do
  # shellcheck disable=SC2086
  includes_of_all $flags >>"$includes" # stops the script when the compiler fails
done
while read -r file header; do
  [ "$header" = "$file" ] && continue
  echo "$file $header" >>"$file_edges"
  from=${module[$file]}
  to=${header%.h}
  [ "$from" = "$to" ] || echo "$from $to" >>"$module_edges"
  dir=${header%/*}
  if [ "$dir" = "$header" ]; then to_folder=$top; else to_folder=$top/$dir; fi
  echo "${folder_name[$file]} $to_folder" >>"$folder_edges"
done < <(sort -u "$includes")

# The includes between files of two folders, one line each: "file header
# folder-of-file folder-of-header". Of the headers a file includes, only the
# ones not already included through another of them count (the file graph's
# transitive reduction, exact while it has no cycle).
includes_between_folders() {
  sort -u "$file_edges" | awk -v top="$top" '
    function folder(f) { return f ~ /\// ? top "/" substr(f, 1, match(f, /\/[^\/]*$/) - 1) : top }
    $1 != $2 { reaches[$1, $2] = 1; from[++edges] = $1; to[edges] = $2 }
    END {
      for (e = 1; e <= edges; ++e) {
        f = from[e]; h = to[e]
        if (folder(f) == folder(h)) continue
        direct = 1
        for (g = 1; g <= edges && direct; ++g)
          if (from[g] == f && to[g] != h && ((to[g], h) in reaches)) direct = 0
        if (direct) print f, h, folder(f), folder(h)
      }
    }'
}

# The includes that make up a folder loop: those between two folders of the
# loop.
includes_across() {
  includes_between_folders | awk -v loop="$1" '
    BEGIN { n = split(loop, l, " "); for (i = 1; i <= n; ++i) inloop[l[i]] = 1 }
    ($3 in inloop) && ($4 in inloop) { print "    " $3 " -> " $4 ": " $1 " includes " $2 }' | sort
}

# The includes from a subfolder up into a folder that contains it.
includes_upward() {
  includes_between_folders |
    awk 'index($3, $4 "/") == 1 { print "  " $3 " -> " $4 ": " $1 " includes " $2 }' | sort
}

status=0
for level in file module folder; do
  edges=${level}_edges
  if ! loop=$(sort -u "${!edges}" | tsort 2>&1 >/dev/null); then
    echo "FAIL: the ${level}s of $top include each other in a loop:"
    sed '/input contains a loop/d; s/^tsort: //; s/^/  /' <<<"$loop"
    if [ $level = folder ]; then
      echo "  through these includes:"
      includes_across "$(sed -n 's/^tsort: \([^:]*\)$/\1/p' <<<"$loop" | grep -v '^-' | tr '\n' ' ')"
    fi
    status=1
  fi
done
upward=$(includes_upward)
if [ -n "$upward" ]; then
  echo "FAIL: files of $top include from a folder above their own:"
  echo "$upward"
  status=1
fi
if [ $show = yes ]; then
  echo "module dependencies (module: the modules it includes):"
  sort -u "$module_edges" | awk '$1 != $2 { deps[$1] = deps[$1] " " $2 } { seen[$1] = 1 }
    END { for (m in seen) print "  " m ":" deps[m] }' | sort
fi
if [ $status -eq 0 ]; then
  modules=$(cut -d' ' -f1 "$module_edges" | sort -u | wc -l)
  dependencies=$(sort -u "$module_edges" | awk '$1 != $2' | wc -l)
  folders=$(cut -d' ' -f1 "$folder_edges" | sort -u | wc -l)
  echo "ok: ${#files[@]} files in $modules modules and $folders folders of $top," \
    "$dependencies module dependencies, no cycle, no include upward"
fi
exit $status
