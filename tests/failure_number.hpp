// The run-time failure an operation ends the program with, and its number,
// so that a test can compare it like any other result.
#pragma once

#include <optional>

#include "console/run_time_failure.hpp"

namespace partseek::testing {

// The failure the operation throws; nothing when it ends normally.
inline std::optional<RunTimeFailure> FailureThrownBy(auto&& operation) {
  try {
    operation();
  } catch (const RunTimeFailure& failure) {
    return failure;
  }
  return std::nullopt;
}

// The number of that failure; 0 when it ends normally.
inline int FailureOf(auto&& operation) {
  const std::optional<RunTimeFailure> failure = FailureThrownBy(operation);
  return failure ? failure->number() : 0;
}

}  // namespace partseek::testing
