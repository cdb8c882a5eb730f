#!/bin/sh
# Removes what `make install` wrote (`make uninstall`), as its RECORD lists
# it (tools/install.sh): every file, then every directory the install
# created that is empty once they are gone, the deepest first. A directory
# that was there before, or that holds anything else, stays.
#   uninstall.sh RECORD
set -eu
record=$1
[ -f "$record" ] || { echo "$0: nothing to uninstall: no $record" >&2; exit 1; }

sed -n 's/^file //p' "$record" | while IFS= read -r file; do
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -- "$file"
    echo "removed $file"
  fi
done
# In reverse order a directory comes before every directory above it.
sed -n 's/^directory //p' "$record" | sort -r | while IFS= read -r directory; do
  if [ -d "$directory" ] && [ -z "$(ls -A "$directory")" ]; then
    rmdir -- "$directory"
    echo "removed $directory/"
  fi
done
rm -- "$record"
