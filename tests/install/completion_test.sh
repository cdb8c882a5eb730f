#!/bin/sh
# The bash completion of partseek-find, loaded into a bash that is not
# interactive and called as bash calls it for each command line of the
# table: the replies it offers, against the options partseek-find --help
# lists and the series names its refusal of an unknown one lists.
#   completion_test.sh COMPLETION_FILE PROGRAM
set -eu
completion=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The long and the short options of the help's option list, one a line.
"$program" --help | sed -n '/^Options:$/,/^$/p' >"$work/options"
# A heading is "  -s, --series SERIES" or "      --json"; help lines are
# indented further.
sed -n 's/^  \(-[A-Za-z], \|    \)\(--[a-z-]*\).*/\2/p' "$work/options" >"$work/long"
sed -n 's/^  \(-[A-Za-z]\), .*/\1/p' "$work/options" >"$work/short"
grep -qx -- --series "$work/long" && grep -qx -- -s "$work/short" \
  || { echo "no --series and -s in the help:"; cat "$work/options"; exit 1; }
# The series names, from "unknown series 'x': use one of E3, E6, ...".
status=0
"$program" -s 'no such series' 1 >/dev/null 2>"$work/refusal" || status=$?
[ "$status" -eq 2 ] || { echo "an unknown series: status $status"; exit 1; }
sed -n 's/.*use one of //p' "$work/refusal" | tr -d ' ' | tr ',' '\n' >"$work/series"
[ -s "$work/series" ] || { echo "no series names in the refusal:"; cat "$work/refusal"; exit 1; }

# The replies for a command line, sorted, one a line. The line is split
# into words as bash splits it: at blanks, and around each "=".
replies() {
  bash -c '
    set -f
    source "$1" || exit 1
    function=$(complete -p partseek-find) || exit 1
    function=${function#*-F }
    function=${function%% *}
    COMP_LINE=$2
    COMP_POINT=${#COMP_LINE}
    COMP_WORDS=()
    for word in $COMP_LINE; do
      while [[ $word == *=* ]]; do
        COMP_WORDS+=("${word%%=*}" "=")
        word=${word#*=}
      done
      [[ -z $word ]] || COMP_WORDS+=("$word")
    done
    [[ $COMP_LINE != *" " ]] || COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    "$function" partseek-find "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"
  ' completion_test "$completion" "$1" | sed '/^$/d' | sort
}
# The lines of file $2 that begin with $1, in any letter case.
beginning() {
  awk -v start="$1" 'tolower(substr($0, 1, length(start))) == tolower(start)' "$2"
}
# What a line should offer: the long options beginning with a word (the
# program takes them in that letter case only, and none differ in it
# alone), every option, the series names beginning with a word in any
# letter case, or nothing.
expected() {
  case "$1" in
    long:*) beginning "${1#long:}" "$work/long" ;;
    options) cat "$work/long" "$work/short" ;;
    series:*) beginning "${1#series:}" "$work/series" ;;
    none) ;;
  esac | sort
}

failures=0
while IFS='|' read -r line offers; do
  replies "$line" >"$work/got"
  expected "$offers" >"$work/expected"
  if ! cmp -s "$work/got" "$work/expected"; then
    echo "[$line]: expected [$(tr '\n' ' ' <"$work/expected")], got [$(tr '\n' ' ' <"$work/got")]"
    failures=$((failures + 1))
  fi
done <<'EOF_CASES'
partseek-find --ser|long:--ser
partseek-find --c|long:--c
partseek-find 4k7 --js|long:--js
partseek-find -|options
partseek-find -s E1|series:E1
partseek-find --series e1|series:e1
partseek-find --ser E1|series:E1
partseek-find -qs E|series:E
partseek-find --series=1|series:1
partseek-find --series=|series:
partseek-find -s |series:
partseek-find -sE12 --ser|long:--ser
partseek-find -sE12 E1|none
partseek-find --combine |none
partseek-find --combine -|none
partseek-find -- --ser|none
partseek-find 4k7 |none
EOF_CASES
[ "$failures" -eq 0 ] || exit 1
# The two the option list and the catalogue hold now, named outright.
[ "$(replies 'partseek-find --ser')" = --series ] || { echo "--ser does not complete to --series"; exit 1; }
[ "$(replies 'partseek-find -s E1' | tr '\n' ' ')" = "E12 E192 " ] \
  || { echo "-s E1 does not offer E12 and E192"; exit 1; }
echo "the completion offers the options, the series and nothing where a value goes"
