#!/bin/sh
# The Debian package from the built tree: it holds both programs, the
# series files, the compressed manual pages, the bash completion of
# partseek-find, the copyright file and the changelog, which names each
# command, under /usr, depends on the ncursesw runtime, names the source of
# a C++ runtime linked into the programs (which then load no library beyond
# the C library and ncursesw), lintian (pedantic, with the informational
# tags) finds no error, no warning and no missing hardening (a note only) in
# it, and both programs unpacked with dpkg -x find their files relative to
# themselves and answer a lookup.
#   package_test.sh BUILD_DIRECTORY VERSION
# Exits 77 (skipped) only when lintian is not installed, after every other check.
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
for file in usr/bin/partseek usr/bin/partseek-find usr/share/man/man1/partseek.1.gz \
            usr/share/man/man1/partseek-find.1.gz usr/share/partseek/1RESARY.DAT \
            usr/share/partseek/5RESARY.DAT usr/share/partseek/10RESARY.DAT \
            usr/share/partseek/POTARRAY.DAT usr/share/partseek/CAPTRARY.DAT \
            usr/share/partseek/E3.DAT usr/share/partseek/E6.DAT usr/share/partseek/E12.DAT \
            usr/share/partseek/E24.DAT usr/share/partseek/E48.DAT usr/share/partseek/E96.DAT \
            usr/share/partseek/E192.DAT \
            usr/share/doc/partseek/copyright usr/share/doc/partseek/changelog.gz \
            usr/share/bash-completion/completions/partseek-find; do
  echo "$contents" | grep -q " \./$file\$" || { echo "not in the package: $file"; exit 1; }
done

root="$work/root"
dpkg -x "$deb" "$root"
# The changelog tells of every command the package ships.
for program in "$root"/usr/bin/*; do
  gzip -dc "$root/usr/share/doc/partseek/changelog.gz" | grep -qw -- "$(basename "$program")" \
    || { echo "the changelog does not name $(basename "$program")"; exit 1; }
done

# Programs that hold the C++ runtime instead of loading it make the package
# name the runtime's source package at its exact version: that of one of
# the installed static runtimes. Programs that load it name nothing.
built_using=$(dpkg-deb --field "$deb" Built-Using)
holds_runtime=yes
for program in partseek partseek-find; do
  needed=$(readelf -d "$root/usr/bin/$program" | grep NEEDED) \
    || { echo "readelf cannot read $program"; exit 1; }
  case "$needed" in *libstdc++*) holds_runtime=no ;; esac
done
if [ "$holds_runtime" = yes ]; then
  # Nor do they load any library they do not use: the C library, the
  # loader and the terminal libraries are all there is.
  for program in partseek partseek-find; do
    extra=$(readelf -d "$root/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' \
      | grep -vxE 'libc\.so\.6|ld-linux-x86-64\.so\.2|libncursesw\.so\.6|libtinfo\.so\.6' || true)
    [ -z "$extra" ] || { echo "$program loads more than it needs: $extra"; exit 1; }
  done
  sources=$(dpkg-query --show --showformat='${source:Package} (= ${source:Version})\n' 'libstdc++-*-dev')
  echo "$sources" | grep -qxF "$built_using" \
    || { echo "Built-Using [$built_using] names none of the runtimes installed: $sources"; exit 1; }
elif [ -n "$built_using" ]; then
  echo "programs that load the C++ runtime, yet Built-Using: $built_using"
  exit 1
fi
status=0
screens=$(printf '\r1\r4700\r\r6\r' | "$root/usr/bin/partseek") || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; echo "$screens"; exit 1; }
echo "$screens" | grep "Resistor Standard is" | grep -q "4\.75 K" \
  || { echo "no 4.75 K result:"; echo "$screens"; exit 1; }
# The 1% resistor for 4.7 K from the unpacked E96 file, asked from a pipe.
found=$(echo 4k7 | "$root/usr/bin/partseek-find" -q -s E96) \
  || { echo "partseek-find failed: $found"; exit 1; }
[ "$found" = 4750 ] || { echo "partseek-find: expected [4750], got [$found]"; exit 1; }

if ! command -v lintian >/dev/null 2>&1; then
  echo "package works; lintian is not installed, so the package was not checked with it"
  exit 77
fi
# lintian exits non-zero on an error tag; any other failure prints no tags.
status=0
lintian --pedantic -I -E "$deb" >"$work/lintian.log" 2>"$work/lintian.err" || status=$?
faults=$(grep -E '^([EW]: |I: [^ ]+ hardening-)' "$work/lintian.log" || true)
if [ -n "$faults" ]; then
  echo "lintian finds errors, warnings or missing hardening in the package:"
  echo "$faults"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "lintian failed ($status):"; cat "$work/lintian.log" "$work/lintian.err"; exit 1; }
cat "$work/lintian.log"
echo "package works and lintian finds no error, warning or missing hardening"
