#!/bin/sh
# Writes the source tarball (`make package_source`): every file of the
# source tree under one top directory, gzipped.
#   source_tarball.sh SOURCE_DIRECTORY TARBALL TOP_DIRECTORY
# In a git checkout it is the tracked tree of the last commit (git archive
# of HEAD), so that notes and scratch builds left untracked never enter it;
# changes not yet committed are left out, and said so. A tree that is no
# checkout of its own, one unpacked from this tarball for instance, has no
# list of tracked files: it is packed whole but for its build directories
# (/build*/, as the repository ignores them), with the owner, order and,
# where SOURCE_DATE_EPOCH is set, times that make it the same bytes again.
set -eu
source=$(cd "$1" && pwd -P)
tarball=$2
top=$3

top_level=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null || true)
if [ "$top_level" = "$source" ]; then
  git -C "$source" diff --quiet HEAD -- \
    || echo "$0: changes not committed are not in the tarball" >&2
  git -C "$source" archive --format=tar.gz --prefix="$top/" -o "$tarball" HEAD
  exit 0
fi
set -- --sort=name --owner=0 --group=0 --numeric-owner
[ -z "${SOURCE_DATE_EPOCH:-}" ] || set -- "$@" --mtime="@$SOURCE_DATE_EPOCH" --clamp-mtime
tar -C "$source" "$@" --exclude='./build*' --transform="flags=r;s|^\.|$top|" -cf - . | gzip -9n >"$tarball"
