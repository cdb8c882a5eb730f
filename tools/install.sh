#!/bin/sh
# Installs the build into PREFIX (`make install`) and writes RECORD, what
# `make uninstall` (tools/uninstall.sh) undoes: a line "file PATH" for each
# file the install writes and "directory PATH" for each directory it
# creates, so that only those are removed again, and the directories only
# when empty. Both come from a trial install into a staging directory: the
# manifest cmake writes is one file in the build directory that every
# install from it rewrites, the tests' and cpack's too, at any moment. An
# install with the same RECORD again keeps the directories the earlier one
# created.
#   install.sh BUILD_DIRECTORY PREFIX RECORD
set -eu
build=$1
prefix=$2
record=$3
case "$prefix" in /*) ;; *) prefix=$PWD/$prefix ;; esac
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# The directories are those of the trial that are not yet there, and
# PREFIX and those above it up to the first that is.
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$stage$prefix" && find . ! -type d) \
  | awk -v prefix="$prefix" '{ print "file " prefix substr($0, 2) }' >"$stage/record"
{
  [ ! -f "$record" ] || sed -n 's/^directory //p' "$record"
  (cd "$stage$prefix" && find . -mindepth 1 -type d) | while IFS= read -r directory; do
    directory=$prefix/${directory#./}
    [ -d "$directory" ] || echo "$directory"
  done
  directory=$prefix
  while [ ! -d "$directory" ]; do
    echo "$directory"
    directory=$(dirname "$directory")
  done
} | sort -u | sed 's/^/directory /' >>"$stage/record"

cmake --install "$build" --prefix "$prefix"
cp "$stage/record" "$record"
