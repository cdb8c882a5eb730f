// How the combination and divider searches compare values. A series value
// is a single that stands for a decimal (1.1 ohm is the single
// 1.10000002384...): the searches work with the decimals themselves, as
// doubles, so that nominally equal combinations come out equal rather than
// apart by the singles' rounding, and their tie-breaks, not that rounding,
// decide between them. What rounding in double is left is hidden by
// comparing values snapped to 40 significant bits, about twelve digits,
// far finer than the values of the series lie apart. The
// distance of two snapped values is then compared exactly, so that for a
// request far beyond every combination the nearest still wins.
//
//   NominalValue(1.1f) == 1.1    Snapped(1.1 + 1.0) == Snapped(2.1)
#pragma once

#include <algorithm>
#include <bit>
#include <charconv>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "find/decimal_reading.hpp"

namespace partseek::find {

// The double nearest the decimal of fewest significant digits that reads
// back to the single (in scientific form, so that a large single is not
// taken for the integer it holds exactly).
inline double NominalValue(float value) {
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  return NearestDouble(std::string_view(text, written.ptr));
}

// A series' or a stock list's values and the decimals they stand for,
// worked out once for every request answered from them, and how many times
// each may be used in one combination or one divider: a series' parts as
// often as wanted, a stock list's as many times as it holds them.
//
//   Parts(values)             any part any number of times
//   Parts(values, {1, 2, 3})  the first once, the second at most twice, the
//                             third as often as wanted (a combination has
//                             at most three parts, a divider two)
struct Parts {
  explicit Parts(std::span<const float> values) : Parts(values, std::vector<int>()) {}
  // `most[i]`, one or more, bounds the uses of values[i]; empty, none is
  // bounded.
  Parts(std::span<const float> values, std::vector<int> most)
      : singles(values), nominals(values.size()), most(std::move(most)) {
    for (std::size_t i = 0; i < values.size(); ++i) nominals[i] = NominalValue(values[i]);
  }

  // Whether the parts at `positions`, the same one perhaps more than once,
  // are each used no more often than it may be.
  bool Stocked(std::span<const std::size_t> positions) const {
    if (most.empty()) return true;
    return std::all_of(positions.begin(), positions.end(), [&](std::size_t at) {
      return std::count(positions.begin(), positions.end(), at) <= most[at];
    });
  }

  std::span<const float> singles;  // strictly ascending
  std::vector<double> nominals;    // NominalValue of each
  std::vector<int> most;           // the most uses of each, or empty
};

// A positive double rounded to the nearest of 40 significant bits, a half
// away from zero. It never decreases when the value grows.
inline double Snapped(double value) {
  constexpr int kDroppedBits = 52 - 39;
  auto bits = std::bit_cast<std::uint64_t>(value);
  bits += std::uint64_t{1} << (kDroppedBits - 1);
  bits &= ~((std::uint64_t{1} << kDroppedBits) - 1);
  return std::bit_cast<double>(bits);
}

// The distance between two doubles, exactly: the rounded difference and
// the part of it that rounding left out. Two distances compare as the
// exact ones do, even where the rounded differences are equal.
struct Distance {
  double rounded;  // |a - b| rounded to a double
  double rest;     // the exact distance less `rounded`, smaller than half its last place
  friend auto operator<=>(const Distance&, const Distance&) = default;
};

inline Distance DistanceBetween(double a, double b) {
  // The rounding error of a - b, exactly, by the two-sum steps; no step
  // overflows for the magnitudes here.
  const double difference = a - b;
  const double aPart = difference + b;
  const double bPart = difference - aPart;
  const double rest = (a - aPart) + (-b - bPart);
  if (difference < 0) return {-difference, -rest};
  return {difference, rest};
}

}  // namespace partseek::find
