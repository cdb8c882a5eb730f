#!/bin/sh
# Two builds of the Debian package from one commit give the same bytes with
# nothing set by the user: two clones of the checkout's last commit, with
# the changes to its tracked files not yet committed, at paths of different
# lengths and built under different umasks. Every time in the package (its archive members
# and the files in its control and data archives) is the last commit's; a
# SOURCE_DATE_EPOCH given in the environment replaces it, and a tree that
# is no checkout takes the date of the changelog's latest entry.
#   reproducible_package_test.sh SOURCE_DIRECTORY VERSION
# Exits 77 (skipped) when the source is not a git checkout, so there is no
# commit to build twice.
set -eu
source=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

needs="commit to build twice"
. "$(dirname "$0")/skip_unless_checkout.sh"
# Run from make or ctest, the nested builds must not join an outer job server.
unset MAKEFLAGS MFLAGS MAKELEVEL SOURCE_DATE_EPOCH
jobs=$(nproc)
git -C "$source" diff --binary HEAD >"$work/changes"


# build DIRECTORY UMASK: a clone into DIRECTORY/partseek, its package made
# by `make package` into DIRECTORY/build.
build() {
  (
    umask "$2"
    git clone -q "$source" "$1/partseek"
    [ ! -s "$work/changes" ] || git -C "$1/partseek" apply "$work/changes"
    make -C "$1/partseek" package BUILD="$1/build" JOBS="$jobs" >"$1/log" 2>&1
  ) || { cat "$1/log"; return 1; }
}
one="$work/one"
two="$work/a-second-directory"
mkdir "$one" "$two"
build "$one" 0022 &
first=$!
build "$two" 0002 || { wait "$first" || true; exit 1; }
wait "$first"
deb=partseek_${version}_amd64.deb
cmp "$one/build/$deb" "$two/build/$deb" || {
  echo "the two builds give different packages:"
  for tree in "$one" "$two"; do dpkg-deb --fsys-tarfile "$tree/build/$deb" | tar -tv; done
  exit 1
}

# Every time in package $1, one a line in UTC: those of the members of the
# outer archive, then those of the files in its control and data archives.
package_times() {
  mkdir "$work/members"
  (cd "$work/members" && ar x "$1")
  for member in debian-binary control.tar.gz data.tar.gz; do
    [ -f "$work/members/$member" ] || { echo "no $member in $1" >&2; exit 1; }
  done
  TZ=UTC0 ar tv "$1" | awk '{print $4, $5, $6, $7}' | while read -r month day clock year; do
    TZ=UTC0 date -d "$month $day $year $clock" '+%Y-%m-%d %H:%M'
  done
  for member in control data; do
    TZ=UTC0 tar -tvf "$work/members/$member.tar.gz" | awk '{print $4, substr($5, 1, 5)}'
  done
  rm -rf "$work/members"
}
# Fails unless every time in package $1 is the time $2 (seconds since 1970).
all_at() {
  expected=$(TZ=UTC0 date -d "@$2" '+%Y-%m-%d %H:%M')
  other=$(package_times "$1" | grep -vxF "$expected" || true)
  [ -z "$other" ] || { echo "$3: times other than $expected in the package:"; echo "$other"; exit 1; }
}
all_at "$one/build/$deb" "$(git -C "$one/partseek" log -1 --format=%ct)" "built from a commit"

SOURCE_DATE_EPOCH=946684800 cpack --config "$one/build/CPackConfig.cmake" -B "$work/given" \
  >"$work/given.log" 2>&1 || { cat "$work/given.log"; exit 1; }
all_at "$work/given/$deb" 946684800 "with SOURCE_DATE_EPOCH"

rm -rf "$one/partseek/.git"
cpack --config "$one/build/CPackConfig.cmake" -B "$work/unpacked" >"$work/unpacked.log" 2>&1 \
  || { cat "$work/unpacked.log"; exit 1; }
changelog_date=$(sed -n 's/^ -- .*>  //p' "$one/partseek/packaging/changelog" | head -n 1)
all_at "$work/unpacked/$deb" "$(date -d "$changelog_date" +%s)" "outside a checkout"
echo "two builds give the same package; its times follow the commit, SOURCE_DATE_EPOCH or the changelog"
