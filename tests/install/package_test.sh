#!/bin/sh
# The Debian package from the built tree: it holds the program, the series
# files and the manual page under /usr, depends on the ncursesw runtime, and
# the program unpacked with dpkg -x finds its files relative to itself and
# answers a lookup from a pipe.
#   package_test.sh BUILD_DIRECTORY VERSION
set -eu
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A directory of its own, so the package in the build tree is left alone.
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; exit 1; }
deb="$work/out/partseek_${version}_amd64.deb"
[ -f "$deb" ] || { echo "no package $deb:"; ls "$work/out"; exit 1; }

depends=$(dpkg-deb --field "$deb" Depends)
for library in libncursesw6 libtinfo6; do
  case "$depends" in *"$library"*) ;; *) echo "no $library in Depends: $depends"; exit 1 ;; esac
done
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || { echo "wrong version"; exit 1; }

contents=$(dpkg-deb --contents "$deb")
for file in usr/bin/partseek usr/share/man/man1/partseek.1.gz usr/share/partseek/1RESARY.DAT \
            usr/share/partseek/5RESARY.DAT usr/share/partseek/10RESARY.DAT \
            usr/share/partseek/POTARRAY.DAT usr/share/partseek/CAPTRARY.DAT; do
  echo "$contents" | grep -q " \./$file\$" || { echo "not in the package: $file"; exit 1; }
done

root="$work/root"
dpkg -x "$deb" "$root"
status=0
screens=$(printf '\r1\r4700\r\r6\r' | "$root/usr/bin/partseek") || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; echo "$screens"; exit 1; }
echo "$screens" | grep "Resistor Standard is" | grep -q "4\.75 K" \
  || { echo "no 4.75 K result:"; echo "$screens"; exit 1; }
echo "package works"
