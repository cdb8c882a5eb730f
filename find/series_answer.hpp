// The answer for one request from one series held in memory: the standard
// value by the series' rule, and the neighbours below and above it. Every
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
  // series; for an IEC series it is the values from 1 mohm to 1 Tohm for
  // resistances and from 0.1 pF to 1 F for capacitances.
  SeriesInUse(const SeriesEntry& series, Quantity quantity, std::span<const float> values);
  // The parts of a stock list, strictly ascending and at least one: its
  // range is from its least to its largest value, and each is a part.
  SeriesInUse(const SeriesEntry& stock, std::span<const float> values);

  const SeriesEntry& entry() const { return series_; }
  float lower() const { return lower_; }
  float upper() const { return upper_; }
  // The values within the range.
  std::span<const float> valuesInRange() const { return inRange_; }
  // The values within the range of which combinations and dividers are
  // made: resistors from 1 ohm to 22.1 Mohm and capacitors from 1 pF to
  // 1 F, the parts sold.
  std::span<const float> partValues() const { return parts_; }

  // The request is placed where its answer is: where it lies within the
  // range, and at the end it lies beyond otherwise (a bound of partseek's
  // search, which is then the answer, or the first or last value of an IEC
  // series' range). The neighbours are the values beside that place: for
  // partseek's own series of all its file's values, as a bound may lie
  // between two of them (cap's 5 pF between 4.7 and 5.6 pF), for an IEC
  // series of the values of its range. So a request is never without a
  // neighbour where the series holds the value at the end of its range.
  struct Answer {
    float standard;
    std::optional<float> below;  // the largest value at or below the place
    // The smallest value at or above the place; for the next-higher rule
    // the standard value, which lies above a request that is no bound.
    std::optional<float> above;
    bool inRange;  // the request lies within the range, ends included
  };
  Answer AnswerRequest(float request) const;

 private:
  const SeriesEntry& series_;
  std::span<const float> values_;
  std::span<const float> inRange_;
  std::span<const float> parts_;
  float lower_;
  float upper_;
};

}  // namespace partseek::find
