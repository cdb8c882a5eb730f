#!/bin/sh
# Builds the fuzz targets as libFuzzer programs with clang in BUILD_DIR and
# runs all of them at once for SECONDS each. Each runs on a working corpus of
# its own in BUILD_DIR, seeded from tests/fuzz/corpus, which is only read.
# Prints each target's figures; fails when a target found a crash.
#
#   run_fuzz.sh BUILD_DIR SECONDS [WERROR]
#   FUZZ_JOBS=N         N worker processes per target (libFuzzer's fork mode)
#   FUZZ_TARGETS="..."  only these targets
set -eu

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$1
seconds=$2
werror=${3:-OFF}
jobs=${FUZZ_JOBS:-1}
targets=${FUZZ_TARGETS:-number_text key_decoder read_line series_search value_notation ratio_notation combination_search divider_search colour_bands marking_code}

mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)

# Run from make or ctest, the nested build must not join an outer job server.
unset MAKEFLAGS MFLAGS MAKELEVEL
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARTSEEK_FUZZ=ON -DPARTSEEK_SANITIZE=ON \
  -DPARTSEEK_WERROR="$werror" -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target fuzz_targets >"$build_dir/fuzz_build.log" 2>&1 || {
  cat "$build_dir/fuzz_build.log"
  exit 1
}

fork=""
[ "$jobs" -gt 1 ] && fork="-fork=$jobs"

for target in $targets; do
  corpus=$build_dir/corpus/$target
  artifacts=$build_dir/artifacts/$target
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  cp "$source_dir/tests/fuzz/corpus/$target/"* "$corpus/"
  (
    cd "$artifacts"
    status=0
    # shellcheck disable=SC2086
    "$build_dir/bin/${target}_fuzz" -max_total_time="$seconds" -timeout=10 \
      -artifact_prefix="$artifacts/" $fork "$corpus" >"$build_dir/$target.log" 2>&1 || status=$?
    echo "$status" >"$build_dir/$target.status"
  ) &
done
wait

failed=0
for target in $targets; do
  log=$build_dir/$target.log
  status=$(cat "$build_dir/$target.status")
  figures=$(grep -E '^#[0-9]+.*cov:' "$log" | tail -n 1 || true)
  done_line=$(grep -E '^(Done [0-9]+ runs|INFO: exiting)' "$log" | tail -n 1 || true)
  found=$(find "$build_dir/artifacts/$target" -type f \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  corpus_size=$(find "$build_dir/corpus/$target" -type f | wc -l)
  echo "$target: $figures"
  echo "$target: ${done_line:-no summary}; corpus $corpus_size files; crashes $found; exit $status"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    tail -n 40 "$log"
    find "$build_dir/artifacts/$target" -type f
  fi
done
exit "$failed"
