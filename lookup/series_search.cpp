// Standard value searches on a series held in memory.
#include "lookup/series_search.hpp"

#include <algorithm>
#include <cmath>

#include "console/run_time_failure.hpp"
#include "lookup/nearest_rule.hpp"
#include "lookup/standard_value_search.hpp"

namespace partseek {

namespace {

// The records the program's scan reaches: its single record counter stops
// counting at 2^24.
constexpr std::ptrdiff_t kScannedRecords = 16777215;

}  // namespace

float StandardValueIn(SeriesKind series, std::span<const float> values, float request) {
  const SeriesBounds bounds = BoundsOf(series);
  if (request >= bounds.upper) return bounds.upper;
  if (request <= bounds.lower) return bounds.lower;
  const auto above = std::upper_bound(values.begin(), values.end(), request);
  if (above == values.end() || above - values.begin() >= kScannedRecords) {
    throw RunTimeFailure(kPathFileAccessError, "ReadSeriesValue");
  }
  if (SeriesFactsOf(series).rule == SeriesRule::kNextHigher) return *above;
  if (above == values.begin()) throw RunTimeFailure(kBadRecordNumber, "ReadSeriesValue");
  return NearerOf(*(above - 1), *above, request);
}

Placing PlaceIn(std::span<const float> values, float request) {
  // No value is at or below a NaN, nor at or above it, though the binary
  // search, for which it compares false with everything, would give one.
  if (std::isnan(request)) return {request, std::nullopt, std::nullopt};
  const auto above = std::upper_bound(values.begin(), values.end(), request);
  if (above == values.begin()) return {values.front(), std::nullopt, values.front()};
  const float below = *(above - 1);
  if (below == request) return {below, below, below};
  if (above == values.end()) return {values.back(), values.back(), std::nullopt};
  return {NearerOf(below, *above, request), below, *above};
}

}  // namespace partseek
