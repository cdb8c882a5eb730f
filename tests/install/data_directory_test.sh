#!/bin/sh
# A packager's own data directory: built with CMAKE_INSTALL_DATADIR set to
# lib/partseek-data, both programs find their series files there, in the
# build tree and installed, and nothing goes to share/partseek.
#   data_directory_test.sh SOURCE_DIRECTORY
set -eu
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Run from make or ctest, the nested build must not join an outer job server.
unset MAKEFLAGS MFLAGS MAKELEVEL
cmake -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_DATADIR=lib/partseek-data >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 \
  || { cat "$work/build.log"; exit 1; }

# The 1% resistor for 4700 ohms, which needs the series file.
answers() {
  printf '\r1\r4700\r\r6\r' | "$1" | grep "Resistor Standard is" | grep -q "4\.75 K"
}
# The same from the IEC E96 file.
finds() {
  [ "$("$1" -q -s E96 4k7)" = 4750 ]
}

[ -f "$work/build/lib/partseek-data/partseek/1RESARY.DAT" ] \
  || { echo "the build tree has no lib/partseek-data/partseek"; exit 1; }
answers "$work/build/bin/partseek" || { echo "the built program finds no series file"; exit 1; }
finds "$work/build/bin/partseek-find" || { echo "the built partseek-find finds no series file"; exit 1; }

cmake --install "$work/build" --prefix "$work/root" >/dev/null
[ -f "$work/root/lib/partseek-data/partseek/1RESARY.DAT" ] \
  || { echo "not installed to lib/partseek-data/partseek"; exit 1; }
[ ! -e "$work/root/share/partseek" ] || { echo "series files in share/partseek too"; exit 1; }
answers "$work/root/bin/partseek" || { echo "the installed program finds no series file"; exit 1; }
finds "$work/root/bin/partseek-find" \
  || { echo "the installed partseek-find finds no series file"; exit 1; }
echo "data directory followed"
