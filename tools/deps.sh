#!/bin/sh
# Checks the Debian packages the build and its tests need (groff-base checks
# the manual page, dpkg-dev and file give the package its dependencies,
# locales holds the locale sources that localedef needs for the tests'
# Latin-1 locale). As
# root it installs the missing ones; otherwise it prints the apt-get line to
# run and fails.
set -eu

packages="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev tmux
  clang-14 libclang-rt-14-dev groff-base dpkg-dev file valgrind locales"

missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y$missing" >&2
  exit 1
fi
