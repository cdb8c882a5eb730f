// The answer for one request from one series held in memory: the standard
// value by the series' rule, and the neighbours below and above. Every
// value is a single, as in partseek, so a request answers as partseek's
// result screen does.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "find/series_catalogue.hpp"
#include "find/value_notation.hpp"

namespace partseek::find {

// A series ready for requests of one quantity.
class SeriesInUse {
 public:
  // `values`: every value of the series' file, rounded to singles, strictly
  // ascending. The range is the bounds of partseek's search for its own
  // series; for an IEC series it is the values from 1 ohm to 22.1 Mohm for
  // resistances and from 1 pF to 10 mF for capacitances.
  SeriesInUse(const SeriesEntry& series, Quantity quantity, std::span<const float> values);

  const SeriesEntry& entry() const { return series_; }
  float lower() const { return lower_; }
  float upper() const { return upper_; }
  // The values within the range.
  std::span<const float> valuesInRange() const { return inRange_; }

  struct Answer {
    float standard;
    std::optional<float> below;  // the largest value in range at or below the request
    std::optional<float> above;  // the smallest value in range at or above the request
    bool inRange;                // the request lies within the range, ends included
  };
  Answer AnswerRequest(float request) const;

 private:
  const SeriesEntry& series_;
  std::span<const float> values_;
  std::span<const float> inRange_;
  float lower_;
  float upper_;
};

// The error of a value against the request, in percent.
double ErrorPercent(float value, float request);

}  // namespace partseek::find
