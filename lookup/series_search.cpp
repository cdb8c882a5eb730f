// Standard value searches on a series held in memory.
#include "lookup/series_search.hpp"

#include <algorithm>
#include <cmath>

#include "console/run_time_failure.hpp"
#include "lookup/standard_value_search.hpp"

namespace partseek {

namespace {

// The records the program's scan reaches: its single record counter stops
// counting at 2^24.
constexpr std::ptrdiff_t kScannedRecords = 16777215;

// The nearest rule on the values either side of the request, the
// distances rounded to single as the program's search takes them.
float Nearer(float below, float above, float request) {
  const float distanceAbove = above - request;
  const float distanceBelow = request - below;
  return distanceAbove < distanceBelow ? above : below;
}

}  // namespace

float StandardValueIn(SeriesKind series, std::span<const float> values, float request) {
  const SeriesBounds bounds = BoundsOf(series);
  if (request >= bounds.upper) return bounds.upper;
  if (request <= bounds.lower) return bounds.lower;
  const auto above = std::upper_bound(values.begin(), values.end(), request);
  if (above == values.end() || above - values.begin() >= kScannedRecords) {
    throw RunTimeFailure(kPathFileAccessError, "ReadSeriesValue");
  }
  if (series == SeriesKind::kPotentiometer) return *above;
  if (above == values.begin()) throw RunTimeFailure(kBadRecordNumber, "ReadSeriesValue");
  return Nearer(*(above - 1), *above, request);
}

float NearestValueIn(std::span<const float> values, float request) {
  if (std::isnan(request)) return request;
  const auto above = std::upper_bound(values.begin(), values.end(), request);
  if (above == values.begin()) return values.front();
  if (above == values.end()) return values.back();
  return Nearer(*(above - 1), *above, request);
}

// No value is at or below a NaN, nor at or above it, though the binary
// searches, for which it compares false with everything, would give one.
std::optional<float> ValueAtOrBelow(std::span<const float> values, float request) {
  if (std::isnan(request)) return std::nullopt;
  const auto above = std::upper_bound(values.begin(), values.end(), request);
  if (above == values.begin()) return std::nullopt;
  return *(above - 1);
}

std::optional<float> ValueAtOrAbove(std::span<const float> values, float request) {
  if (std::isnan(request)) return std::nullopt;
  const auto atOrAbove = std::lower_bound(values.begin(), values.end(), request);
  if (atOrAbove == values.end()) return std::nullopt;
  return *atOrAbove;
}

}  // namespace partseek
