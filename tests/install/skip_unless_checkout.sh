# Sourced by the tests that need the source directory ($source) to be a git
# checkout of its own: exits 77 (skipped) otherwise, naming what the test
# needs it for ($needs).
top_level=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null || true)
if [ "$top_level" != "$(cd "$source" && pwd -P)" ]; then
  echo "$source is not a git checkout of its own, so there is no $needs"
  exit 77
fi
