// Answers from a series in memory, by the rules of partseek's search.
#include "find/series_answer.hpp"

#include <algorithm>

#include "console/run_time_failure.hpp"
#include "lookup/series_search.hpp"
#include "lookup/standard_value_search.hpp"

namespace partseek::find {

namespace {

struct Range {
  float lower;
  float upper;
};

// The IEC series cover the resistors sold, 1 ohm to 22.1 Mohm, and the
// capacitors partseek knows, 1 pF to 10 mF.
Range IecRange(Quantity quantity) {
  if (quantity == Quantity::kCapacitance) return {1e-12f, 1e-2f};
  return {1.0f, 22100000.0f};
}

}  // namespace

SeriesInUse::SeriesInUse(const SeriesEntry& series, Quantity quantity,
                         std::span<const float> values)
    : series_(series), values_(values) {
  Range range{};
  if (series.program) {
    const SeriesBounds bounds = BoundsOf(*series.program);
    range = {bounds.lower, bounds.upper};
  } else {
    range = IecRange(quantity);
  }
  const auto first = std::lower_bound(values.begin(), values.end(), range.lower);
  const auto last = std::upper_bound(first, values.end(), range.upper);
  inRange_ = std::span<const float>(first, last);
  // A file without a value in the range cannot answer: as partseek's
  // search on a file that ends too soon.
  if (inRange_.empty()) throw RunTimeFailure(kPathFileAccessError, "ReadSeriesValue");
  if (series.program) {
    lower_ = range.lower;
    upper_ = range.upper;
  } else {
    lower_ = inRange_.front();
    upper_ = inRange_.back();
  }
}

SeriesInUse::Answer SeriesInUse::AnswerRequest(float request) const {
  const Placing placing = PlaceIn(inRange_, request);
  return {series_.program ? StandardValueIn(*series_.program, values_, request) : placing.nearest,
          placing.atOrBelow, placing.atOrAbove, request >= lower_ && request <= upper_};
}

double ErrorPercent(float value, float request) {
  return (static_cast<double>(value) - request) / request * 100.0;
}

}  // namespace partseek::find
