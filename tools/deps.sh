#!/bin/sh
# Checks the Debian packages a make target needs, by what it does:
#   build  the program: the compiler, its linker lld, CMake, make,
#          pkg-config, ncursesw
#   test   the tests as well: GoogleTest, tmux for the end-to-end tests,
#          groff-base for the manual page, dpkg-dev, file and lintian for
#          the package, locales for the Latin-1 test locale, clang with its
#          fuzzer runtime for the short fuzz run and CI's second build,
#          clang-format for CI's layout check
#   bench  the benchmarks as well: Google Benchmark, valgrind
#   fuzz   the fuzz targets as well: clang with its fuzzer runtime
#   format clang-format alone, to lay out the source (make format)
# As root it installs the missing ones; otherwise it prints the one command
# that installs them and fails.
#   deps.sh build|test|bench|fuzz|format
set -eu

build="cmake make g++ lld pkg-config libncurses-dev"
case "${1:-build}" in
  build) packages=$build ;;
  test) packages="$build libgtest-dev libgmock-dev tmux groff-base dpkg-dev file lintian locales
          clang libclang-rt-dev clang-format" ;;
  bench) packages="$build libbenchmark-dev valgrind" ;;
  fuzz) packages="$build libgtest-dev libgmock-dev clang libclang-rt-dev" ;;
  format) packages="clang-format" ;;
  *) echo "usage: $0 build|test|bench|fuzz|format" >&2; exit 2 ;;
esac

missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing >/dev/null
  exit 0
fi
command="apt-get update && apt-get install -y --no-install-recommends$missing"
echo "Missing packages. Install them with:" >&2
if command -v sudo >/dev/null 2>&1; then
  echo "  sudo sh -c '$command'" >&2
else
  echo "  su -c '$command'" >&2
fi
exit 1
