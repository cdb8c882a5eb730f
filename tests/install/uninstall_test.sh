#!/bin/sh
# `make uninstall` (tools/uninstall.sh) after `make install`
# (tools/install.sh) leaves the tree as it was: into a prefix that did not
# exist, nothing stays; into one holding a program of its own and an empty
# manual directory, both stay, and so does a file put into an installed
# directory afterwards, with its directory.
#   uninstall_test.sh SOURCE_DIRECTORY BUILD_DIRECTORY
set -eu
source=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every entry below directory $1 with its type, one a line.
tree() {
  (cd "$1" && find . -mindepth 1 -printf '%y %P\n' | sort)
}
install_into() {
  sh "$source/tools/install.sh" "$build" "$1" "$work/record" >/dev/null
  [ -x "$1/bin/partseek-find" ] || { echo "nothing installed into $1"; exit 1; }
}
uninstall_recorded() {
  sh "$source/tools/uninstall.sh" "$work/record" >/dev/null
}

mkdir "$work/root"
install_into "$work/root/usr/local"
uninstall_recorded
[ -z "$(tree "$work/root")" ] || { echo "left after uninstalling:"; tree "$work/root"; exit 1; }

prefix="$work/prefix"
mkdir -p "$prefix/bin" "$prefix/share/man/man1"
echo "another program" >"$prefix/bin/other"
tree "$prefix" >"$work/before"
install_into "$prefix"
echo "a note" >"$prefix/share/partseek/note"
uninstall_recorded
{ cat "$work/before"; echo "d share/partseek"; echo "f share/partseek/note"; } | sort >"$work/expected"
tree "$prefix" >"$work/after"
cmp -s "$work/expected" "$work/after" || {
  echo "the tree after uninstalling (< expected, > found):"
  diff "$work/expected" "$work/after" || true
  exit 1
}
[ ! -e "$work/record" ] || { echo "the record of the install stays"; exit 1; }
echo "uninstalling leaves the tree as it was"
