// Standard value searches on a series held in memory (LoadSeries), on
// singles and by the rules of the program's search, each a binary search
// of the values, which must ascend strictly.
#pragma once

#include <optional>
#include <span>

#include "lookup/series_kind.hpp"

namespace partseek {

// Exactly what StandardValue(series, request, directory) gives for a
// directory whose file of the series holds these values: the series'
// bounds first, then the first value above the request, which the
// next-higher rule (potentiometers) gives, while the nearest rule gives the
// value before it unless the one above is strictly nearer in singles (a
// tie to the lower). Where that search fails, so does this one, with the
// same failure: "Path/File access error" in ReadSeriesValue when no value
// above the request lies within the records the scan can count (2^24 - 1),
// "Bad record number" in ReadSeriesValue when, for the nearest rule, the
// first value is already above it.
float StandardValueIn(SeriesKind series, std::span<const float> values, float request);

// Where a request stands in a series of at least one value, found by one
// binary search.
struct Placing {
  // The nearest rule without bounds: the nearer of the values either side
  // of the request in singles, a tie to the lower; the first value for a
  // request below it, the last for one above it. A NaN is near no value
  // and is given back.
  float nearest;
  // The largest value at or below the request and the smallest at or above
  // it; nothing where there is none, as for a NaN.
  std::optional<float> atOrBelow;
  std::optional<float> atOrAbove;
};

Placing PlaceIn(std::span<const float> values, float request);

}  // namespace partseek
