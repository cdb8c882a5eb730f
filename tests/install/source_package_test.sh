#!/bin/sh
# The source tarball (tools/source_tarball.sh, `make package_source`) holds
# exactly the files the repository tracks, under one top directory named
# after the version: no build directory, no repository data and no
# untracked file. It is made from a clone of the checkout holding an
# untracked note and a scratch build, so the developer's tree is left alone.
# Unpacked, the tree is no checkout; its own tarball, made with a build
# directory in it, holds the same files.
#   source_package_test.sh SOURCE_DIRECTORY VERSION
# Exits 77 (skipped) when the source is not a git checkout, so there is no
# list of tracked files to compare with.
set -eu
source=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

needs="list of tracked files"
. "$(dirname "$0")/skip_unless_checkout.sh"
clone="$work/clone"
git clone -q "$source" "$clone"
git -C "$clone" ls-files | sort >"$work/tracked"
echo "a note" >"$clone/untracked-note.txt"
mkdir "$clone/build-scratch"
echo "an object" >"$clone/build-scratch/scratch.o"

top="partseek-$version"
# The file list of tarball $1, checked to lie under the top directory.
packed() {
  tar -tzf "$1" >"$work/listed"
  outside=$(grep -v "^$top/" "$work/listed" || true)
  [ -z "$outside" ] || { echo "outside $top/ in $1:"; echo "$outside"; exit 1; }
  # Files only: a directory entry ends in a slash.
  grep -v '/$' "$work/listed" | sed "s|^$top/||" | sort
}
# Fails when the files packed ($1) are not the tracked ones.
same_as_tracked() {
  if ! cmp -s "$work/tracked" "$1"; then
    echo "$2 differs from the tracked files (< tracked only, > packed only):"
    diff "$work/tracked" "$1" || true
    exit 1
  fi
}

sh "$source/tools/source_tarball.sh" "$clone" "$work/$top.tar.gz" "$top"
packed "$work/$top.tar.gz" >"$work/packed"
same_as_tracked "$work/packed" "the tarball of the checkout"

mkdir "$work/unpacked"
tar -xzf "$work/$top.tar.gz" -C "$work/unpacked"
unpacked="$work/unpacked/$top"
mkdir "$unpacked/build"
echo "an object" >"$unpacked/build/scratch.o"
sh "$source/tools/source_tarball.sh" "$unpacked" "$work/again.tar.gz" "$top"
packed "$work/again.tar.gz" >"$work/packed-again"
same_as_tracked "$work/packed-again" "the tarball of the unpacked tree"
echo "source tarball holds the $(wc -l <"$work/packed") tracked files"
