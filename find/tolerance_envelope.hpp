// The worst-case range of what an answer picks, from the tolerances of its
// parts. A part of tolerance t lies within its value times 1 - t and 1 + t.
// Every combination's value rises with each of its parts, so its lowest is
// every part at its lowest and its highest every part at its highest. A
// divider's ratio bottom / (top + bottom) rises with the bottom and falls
// with the top, so its ends are at opposite corners; so are those of a
// regulator's output, reference x (1 + top / bottom).
//
//   PartRange(4700, 5)                                   == {4465, 4935}
//   CombinationRange(series-parallel, {4700, 1200, 3300}, {1, 1, 1}) == {5524.2, 5635.8}
#pragma once

#include <span>

#include "find/combination_search.hpp"
#include "find/find_types.hpp"

namespace partseek::find {

// The range of one part; tolerances in percent.
Range PartRange(double value, double tolerancePercent);

// The range of a combination from its parts' values in formula order and
// their tolerances, each end worked out by the formula the combination's
// value is, so that the value lies within it.
Range CombinationRange(Topology topology, Quantity quantity, std::span<const double> values,
                       std::span<const double> tolerancesPercent);

struct DividerRanges {
  Range total;  // top + bottom
  Range ratio;  // bottom / (top + bottom), holding the ratio worked out as such
};

DividerRanges DividerRange(double top, double topTolerance, double bottom, double bottomTolerance);

// The output voltage reference x (1 + top / bottom) of a regulator's
// feedback pair, and its range.
double FeedbackOutput(double reference, double top, double bottom);
Range FeedbackRange(double reference, double top, double topTolerance, double bottom,
                    double bottomTolerance);

}  // namespace partseek::find
