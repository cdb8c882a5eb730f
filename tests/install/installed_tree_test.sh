#!/bin/sh
# `make install` into a temporary prefix: the installed tree holds the
# program and the series files, and a program run from PREFIX/bin finds the
# files in PREFIX/share/partseek. A tree without them gives "Path not found".
# The manual page is installed compressed at the highest level with no name
# or time stamp in the header, carries the project version and formats
# without a warning.
#   installed_tree_test.sh BUILD_DIRECTORY PROBE VERSION
set -eu
build=$1
probe=$2
version=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/partseek share/partseek/1RESARY.DAT share/partseek/5RESARY.DAT \
            share/partseek/10RESARY.DAT share/partseek/POTARRAY.DAT share/partseek/CAPTRARY.DAT \
            share/man/man1/partseek.1.gz; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

# The gzip header from byte 3: flags (no name), four bytes of time, extra
# flags (2: the highest level).
header=$(od -An -tx1 -j3 -N6 "$prefix/share/man/man1/partseek.1.gz" | tr -d ' \n')
[ "$header" = 000000000002 ] || { echo "gzip header of the page: $header"; exit 1; }
page="$prefix/partseek.1"
gzip -dc "$prefix/share/man/man1/partseek.1.gz" >"$page"
grep -q "^\.TH PARTSEEK 1 .*\"partseek $version\"" "$page" || { echo "no version $version in the page"; exit 1; }
warnings=$(groff -man -ww -z "$page" 2>&1) || { echo "groff failed: $warnings"; exit 1; }
[ -z "$warnings" ] || { echo "groff warns on the page: $warnings"; exit 1; }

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
