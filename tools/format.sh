#!/bin/sh
# Lays out every tracked C and C++ file as .clang-format says (`make
# format`). With --check it changes nothing: it shows the first difference in
# each file that differs and fails when one does, as CI runs it.
#   format.sh [--check]
set -eu
cd "$(dirname "$0")/.."

case "${1:-}" in
  ""|--check) ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
command -v clang-format >/dev/null 2>&1 || {
  echo "$0: clang-format is missing (sh tools/deps.sh format installs it)" >&2
  exit 1
}
# Listed first, so that outside a git checkout the script fails here instead
# of handing clang-format no file, which would make it read standard input.
files=$(git ls-files '*.c' '*.cpp' '*.hpp')
[ -n "$files" ] || { echo "$0: no tracked C or C++ file" >&2; exit 1; }

# shellcheck disable=SC2086
if [ "${1:-}" = --check ]; then
  clang-format --style=file --dry-run --Werror --ferror-limit=1 $files || {
    echo "$0: the files above differ from .clang-format; make format lays them out" >&2
    exit 1
  }
else
  clang-format --style=file -i $files
fi
