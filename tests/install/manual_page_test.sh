#!/bin/sh
# Both manual pages read right wherever man shows them: formatted for a
# plain ASCII terminal (groff -Tascii, and man under LC_ALL=C) they need no
# glyph the device lacks and show no placeholder for one, such as <Omega>
# (every <...> shown must be text of the page itself, as <p>icofarads is);
# under UTF-8 the ohm sign is shown as itself. Neither gives a warning.
#   manual_page_test.sh MAN_DIRECTORY
set -eu
pages=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for program in partseek partseek-find; do
  page="$pages/$program.1"
  warnings=$(groff -Tascii -man -ww -z "$page" 2>&1) || { echo "groff failed on $program.1: $warnings"; exit 1; }
  [ -z "$warnings" ] || { echo "groff -Tascii warns on $program.1: $warnings"; exit 1; }
  for locale in C C.UTF-8; do
    LC_ALL=$locale MANWIDTH=80 man --warnings=w -l "$page" >"$work/shown" 2>"$work/warnings" \
      || { echo "man failed on $program.1 under $locale:"; cat "$work/warnings"; exit 1; }
    [ ! -s "$work/warnings" ] || { echo "man warns on $program.1 under $locale:"; cat "$work/warnings"; exit 1; }
    grep -o '<[^<>]*>' "$work/shown" | sort -u | while read -r shown; do
      grep -qF -- "$shown" "$page" || { echo "$program.1 under $locale shows $shown"; exit 1; }
    done
  done
  grep -q 'Ω' "$work/shown" || { echo "$program.1 under UTF-8 shows no ohm sign"; exit 1; }
done
echo "both manual pages read right in ASCII and in UTF-8"
