// The distance between two doubles, exactly: the rounded difference and
// the part of it that rounding left out. Two distances compare as the
// exact ones do, even where the rounded differences are equal, as they are
// between values far nearer each other than either is to a request far
// beyond them.
#pragma once

#include <compare>

namespace partseek::find {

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
