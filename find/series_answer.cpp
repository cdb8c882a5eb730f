// Answers from a series in memory, by the rules of partseek's search.
#include "find/series_answer.hpp"

#include <algorithm>

#include "console/run_time_failure.hpp"
#include "lookup/series_search.hpp"

namespace partseek::find {

namespace {

struct Bounds {
  float lower;
  float upper;
};

// Every decade the IEC series files hold serves one quantity or the other:
// resistances from 1 mohm (shunts) to 1 Tohm (electrometer inputs),
// capacitances from 0.1 pF (trimmers and stray capacitances) to 1 F
// (storage capacitors).
Bounds IecRange(Quantity quantity) {
  if (quantity == Quantity::kCapacitance) return {1e-13f, 1.0f};
  return {1e-3f, 1e12f};
}

// The parts sold, which combinations and dividers are made of.
Bounds PartRange(Quantity quantity) {
  if (quantity == Quantity::kCapacitance) return {1e-12f, 1.0f};
  return {1.0f, 22100000.0f};
}

// The values of an ascending series from `lower` to `upper`, ends included.
std::span<const float> Within(std::span<const float> values, float lower, float upper) {
  const auto first = std::lower_bound(values.begin(), values.end(), lower);
  const auto last = std::upper_bound(first, values.end(), upper);
  return {first, last};
}

}  // namespace

SeriesInUse::SeriesInUse(const SeriesEntry& series, Quantity quantity,
                         std::span<const float> values)
    : series_(series), values_(values) {
  Bounds range{};
  if (series.bounds) {
    range = {series.bounds->lower, series.bounds->upper};
  } else {
    range = IecRange(quantity);
  }
  inRange_ = Within(values, range.lower, range.upper);
  // A file without a value in the range cannot answer: as partseek's
  // search on a file that ends too soon.
  if (inRange_.empty()) throw RunTimeFailure(kPathFileAccessError, "ReadSeriesValue");
  const Bounds parts = PartRange(quantity);
  parts_ = Within(inRange_, parts.lower, parts.upper);
  if (series.bounds) {
    lower_ = range.lower;
    upper_ = range.upper;
  } else {
    lower_ = inRange_.front();
    upper_ = inRange_.back();
  }
}

SeriesInUse::SeriesInUse(const SeriesEntry& stock, std::span<const float> values)
    : series_(stock),
      values_(values),
      inRange_(values),
      parts_(values),
      lower_(values.front()),
      upper_(values.back()) {}

SeriesInUse::Answer SeriesInUse::AnswerRequest(float request) const {
  const bool inRange = request >= lower_ && request <= upper_;
  // A NaN stays one, and is placed nowhere.
  const float place = std::clamp(request, lower_, upper_);
  if (!series_.program) {
    const Placing placing = PlaceIn(inRange_, place);
    return {placing.nearest, placing.atOrBelow, placing.atOrAbove, inRange};
  }
  const float standard = StandardValueIn(*series_.program, values_, request);
  const Placing placing = PlaceIn(values_, place);
  // The next-higher rule answers with the value above the request.
  const std::optional<float> above =
      series_.rule == SeriesRule::kNextHigher ? standard : placing.atOrAbove;
  return {standard, placing.atOrBelow, above, inRange};
}

}  // namespace partseek::find
