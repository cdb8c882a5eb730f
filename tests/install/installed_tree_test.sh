#!/bin/sh
# `make install` into a temporary prefix: the installed tree holds the
# program and the series files, and a program run from PREFIX/bin finds the
# files in PREFIX/share/partseek. A tree without them gives "Path not found".
#   installed_tree_test.sh BUILD_DIRECTORY PROBE
set -eu
build=$1
probe=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/partseek share/partseek/1RESARY.DAT share/partseek/5RESARY.DAT \
            share/partseek/10RESARY.DAT share/partseek/POTARRAY.DAT share/partseek/CAPTRARY.DAT; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

cp "$probe" "$prefix/bin/"
found=$("$prefix/bin/$(basename "$probe")")
expected="$prefix/share/partseek 4750"
[ "$found" = "$expected" ] || { echo "expected [$expected], got [$found]"; exit 1; }

rm -rf "$prefix/share"
if missing=$("$prefix/bin/$(basename "$probe")"); then
  echo "found series files in a tree without them: $missing"
  exit 1
fi
[ "$missing" = "$prefix/share/partseek Path not found" ] || { echo "got [$missing]"; exit 1; }
echo "installed tree works"
