// The check of every fuzz target: a broken invariant says what broke and
// aborts, so libFuzzer keeps the input as a crash and the corpus replay
// fails on it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace partseek::fuzz {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

inline void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

}  // namespace partseek::fuzz
