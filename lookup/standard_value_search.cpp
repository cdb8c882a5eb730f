// The standard value search.
#include "lookup/standard_value_search.hpp"

#include <cstdint>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"
#include "lookup/nearest_rule.hpp"
#include "lookup/series_file.hpp"

namespace partseek {

SeriesBounds BoundsOf(SeriesKind series) { return *SeriesFactsOf(series).bounds; }

float StandardValue(SeriesKind series, float request, const std::filesystem::path& directory) {
  const SeriesBounds bounds = BoundsOf(series);
  const float r = request;
  if (r >= bounds.upper) return bounds.upper;
  if (r <= bounds.lower) return bounds.lower;

  SeriesFile file(directory, series);
  // The record counter is a single, as every working value; it counts
  // exactly up to 2^24, where adding 1 no longer changes it and the scan
  // would read the same record for ever. Below that it always holds a whole
  // number, so converting it to an integer is exact: no rounding is needed.
  float counter = 1;
  float above = 0;
  for (;; counter += 1) {
    if (counter >= 16777216.0f) throw RunTimeFailure(kPathFileAccessError, "ReadSeriesValue");
    above = ToSingle(file.ReadSeriesValue(static_cast<std::int32_t>(counter)));
    if (above > r) break;
  }
  if (SeriesFactsOf(series).rule == SeriesRule::kNextHigher) return above;

  const float below = ToSingle(file.ReadSeriesValue(static_cast<std::int32_t>(counter - 1)));
  return NearerOf(below, above, r);
}

}  // namespace partseek
