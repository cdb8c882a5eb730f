// The number of the run-time failure an operation ends the program with, so
// that a test can compare it like any other result.
#pragma once

#include "console/run_time_failure.hpp"

namespace partseek::testing {

// The failure number the operation throws; 0 when it ends normally.
inline int FailureOf(auto&& operation) {
  try {
    operation();
  } catch (const RunTimeFailure& failure) {
    return failure.number();
  }
  return 0;
}

}  // namespace partseek::testing
