// ParseNumber on any bytes: a finite number, or Overflow or Type mismatch
// and nothing else. Stored into a single, that number is the nearest single,
// or Overflow exactly where rounding would leave the single range.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using partseek::RunTimeFailure;
using partseek::fuzz::Check;

// The largest single plus half its last place: magnitudes from here on round
// beyond the single range (the tie goes to the even significand, which is
// past it).
const double kSingleRoundingLimit = std::ldexp((1 << 25) - 1, 103);

void CheckStoredAsSingle(double value) {
  const double magnitude = std::fabs(value);
  float single = 0;
  try {
    single = partseek::ToSingle(value);
  } catch (const RunTimeFailure& failure) {
    Check(failure.number() == partseek::kOverflow, "ToSingle failed other than with Overflow");
    Check(magnitude >= kSingleRoundingLimit,
          "ToSingle overflowed on a value that rounds to a single");
    return;
  }
  Check(magnitude < kSingleRoundingLimit, "ToSingle stored a value beyond the single range");
  const float nearest = magnitude <= FLT_MAX ? static_cast<float>(value)
                                             : std::copysign(FLT_MAX, static_cast<float>(value));
  Check(single == nearest, "ToSingle did not give the nearest single");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = 0;
  try {
    value = partseek::ParseNumber(text);
  } catch (const RunTimeFailure& failure) {
    Check(failure.number() == partseek::kOverflow || failure.number() == partseek::kTypeMismatch,
          "ParseNumber failed other than with Overflow or Type mismatch");
    return 0;
  }
  Check(std::isfinite(value), "ParseNumber gave a NaN or an infinity");
  CheckStoredAsSingle(value);
  return 0;
}
