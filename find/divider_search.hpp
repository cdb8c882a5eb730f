// The voltage dividers of two resistors of one series or stock list whose
// ratios bottom / (top + bottom) are nearest a wanted ratio, with the total
// top + bottom within given bounds. Exact: the answers are the first pairs
// by the order below.
//
//   BestDividers(Parts(E24 values), 0.5, 1000, 1e6, 1)
//       == {top 16 KΩ, bottom 16 KΩ (total 32 KΩ)}
#pragma once

#include <vector>

#include "find/compared_values.hpp"

namespace partseek::find {

struct Divider {
  float top;
  float bottom;
  double achieved;  // bottom / (top + bottom), in double from NominalValue of each
};

// The first `count` (1 to 20) pairs from `parts` (singles above zero,
// strictly ascending) for `ratio` (strictly between 0 and 1) with
// totalMin <= top + bottom <= totalMax, best first, each once, every value
// and the total in double from the decimals the singles stand for
// (NominalValue), by, in turn:
//   the smaller error |Snapped(achieved) - Snapped(ratio)|, compared
//     exactly (see compared_values.hpp): pairs of the same ratio in
//     different decades are as near;
//   the total nearer the middle of the bounds on a logarithmic scale: the
//     smaller max(total / middle, middle / total), where middle is
//     sqrt(totalMin * totalMax), so that of dividers of the same ratio in
//     several decades the one in the middle of the allowed range wins;
//   the smaller achieved ratio;
//   the smaller total (of two totals as far either side of the middle);
//   the smaller top (of parts so far apart that the totals round alike).
// A pair whose top is its bottom uses that part twice, and is none where
// `parts` allows it once. Fewer than `count` when fewer are left; none when
// no pair has a total within the bounds.
std::vector<Divider> BestDividers(const Parts& parts, double ratio, float totalMin, float totalMax,
                                  int count);

// The same for a regulator's feedback pair, whose output is its reference
// times the gain 1 + top / bottom: the pairs whose gain is nearest `gain`
// (above 1), by the smaller error |Snapped(1 + top / bottom) -
// Snapped(gain)| and then by the rest of the order above, so that the
// first give the output nearest the one wanted. Pairs as near by their
// ratios can be far from as near by their outputs: 12 k over 15 k and
// 33 k over 47 k set 0.8 V to 1.44 V and 1.3617 V, the second the nearer
// to 1.4 V, though its ratio is the farther from 0.8 / 1.4.
std::vector<Divider> BestFeedbackPairs(const Parts& parts, double gain, float totalMin,
                                       float totalMax, int count);

}  // namespace partseek::find
