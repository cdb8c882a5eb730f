#!/bin/sh
# The source tarball (`make package_source`) holds exactly the files the
# repository tracks, under one top directory named after the version: no
# build directory and no repository data.
#   source_package_test.sh BUILD_DIRECTORY SOURCE_DIRECTORY VERSION
# Exits 77 (skipped) when the source is not a git checkout, so there is no
# list of tracked files to compare with.
set -eu
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

top_level=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null || true)
if [ "$top_level" != "$(cd "$source" && pwd -P)" ]; then
  echo "$source is not a git checkout of its own, so there is no list of tracked files"
  exit 77
fi
git -C "$source" ls-files >"$work/tracked"
sort "$work/tracked" -o "$work/tracked"

cpack --config "$build/CPackSourceConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; exit 1; }
tarball="$work/out/partseek-$version.tar.gz"
[ -f "$tarball" ] || { echo "no tarball $tarball:"; ls "$work/out"; exit 1; }
[ "$(ls "$work/out" | grep -cv '^_CPack_Packages$')" -eq 1 ] \
  || { echo "more than the one tarball:"; ls "$work/out"; exit 1; }

tar -tzf "$tarball" >"$work/listed"
top="partseek-$version/"
outside=$(grep -v "^$top" "$work/listed" || true)
[ -z "$outside" ] || { echo "outside $top:"; echo "$outside"; exit 1; }
# Files only: a directory entry ends in a slash.
grep -v '/$' "$work/listed" | sed "s|^$top||" | sort >"$work/packed"

if ! cmp -s "$work/tracked" "$work/packed"; then
  echo "the tarball differs from the tracked files (< tracked only, > packed only):"
  diff "$work/tracked" "$work/packed" || true
  exit 1
fi
echo "source tarball holds the $(wc -l <"$work/packed") tracked files"
