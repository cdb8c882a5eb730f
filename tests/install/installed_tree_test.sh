#!/bin/sh
# `make install` into a temporary prefix: the installed tree holds both
# programs, the series files and the bash completion of partseek-find, and
# a program run from PREFIX/bin finds the files in PREFIX/share/partseek:
# partseek's search does, and so does partseek-find. A tree without them
# gives "Path not found", and partseek-find a line naming the file it could
# not read. Each manual page is installed compressed at the highest level
# with no name or time stamp in the header, carries the project version and
# formats without a warning.
#   installed_tree_test.sh BUILD_DIRECTORY PROBE VERSION
set -eu
build=$1
probe=$2
version=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/partseek bin/partseek-find share/partseek/1RESARY.DAT \
            share/partseek/5RESARY.DAT share/partseek/10RESARY.DAT share/partseek/POTARRAY.DAT \
            share/partseek/CAPTRARY.DAT share/partseek/E3.DAT share/partseek/E6.DAT \
            share/partseek/E12.DAT share/partseek/E24.DAT share/partseek/E48.DAT \
            share/partseek/E96.DAT share/partseek/E192.DAT \
            share/man/man1/partseek.1.gz share/man/man1/partseek-find.1.gz \
            share/bash-completion/completions/partseek-find; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

for program in partseek partseek-find; do
  compressed="$prefix/share/man/man1/$program.1.gz"
  # The gzip header from byte 3: flags (no name), four bytes of time, extra
  # flags (2: the highest level).
  header=$(od -An -tx1 -j3 -N6 "$compressed" | tr -d ' \n')
  [ "$header" = 000000000002 ] || { echo "gzip header of $program.1: $header"; exit 1; }
  page="$prefix/$program.1"
  gzip -dc "$compressed" >"$page"
  title=$(echo "$program" | tr a-z A-Z)
  grep -q "^\.TH $title 1 .*\"$program $version\"" "$page" \
    || { echo "no version $version in $program.1"; exit 1; }
  warnings=$(groff -man -ww -z "$page" 2>&1) || { echo "groff failed on $program.1: $warnings"; exit 1; }
  [ -z "$warnings" ] || { echo "groff warns on $program.1: $warnings"; exit 1; }
done

cp "$probe" "$prefix/bin/"
found=$("$prefix/bin/$(basename "$probe")")
expected="$prefix/share/partseek 4750"
[ "$found" = "$expected" ] || { echo "expected [$expected], got [$found]"; exit 1; }
# The 1% resistor for 4.7 K from the installed E96 file.
found=$("$prefix/bin/partseek-find" -q -s E96 4k7) || { echo "partseek-find failed: $found"; exit 1; }
[ "$found" = 4750 ] || { echo "partseek-find: expected [4750], got [$found]"; exit 1; }

rm -rf "$prefix/share"
if missing=$("$prefix/bin/$(basename "$probe")"); then
  echo "found series files in a tree without them: $missing"
  exit 1
fi
[ "$missing" = "$prefix/share/partseek Path not found" ] || { echo "got [$missing]"; exit 1; }
status=0
missing=$("$prefix/bin/partseek-find" -q -s E96 4k7 2>&1) || status=$?
[ "$status" -eq 1 ] || { echo "partseek-find without series files: status $status, [$missing]"; exit 1; }
case "$missing" in
  "partseek-find: $prefix/share/partseek/E96.DAT: "?*) ;;
  *) echo "partseek-find without series files: [$missing]"; exit 1 ;;
esac
echo "installed tree works"
