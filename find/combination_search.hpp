// The combination of at most three resistors of one series whose value is
// nearest a resistance: one part, two in series or in parallel, three in
// series or in parallel, one in series with a parallel pair, or one in
// parallel with a series pair. Exact: the answer is the best of every
// combination by the order below, found without enumerating them.
//
//   BestCombination(Parts(E12 values), 5000, 2) == 10 KΩ ∥ 10 KΩ (parallel, 5000, error 0)
//   BestCombination(Parts(E12 values), 4700, 3) == 4.7 KΩ alone (a single part wins a tie)
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "find/compared_values.hpp"

namespace partseek::find {

enum class Topology { kSingle, kSeries, kParallel, kSeriesParallel, kParallelSeries };

// "single", "series", "parallel", "series-parallel", "parallel-series".
std::string_view TopologyName(Topology topology);

struct Combination {
  Topology topology;
  int count;  // parts used, 1 to 3
  // In formula order, the first `count` used:
  //   single           a
  //   series           a + b (+ c), largest first
  //   parallel         a ∥ b (∥ c), smallest first
  //   series-parallel  a + (b ∥ c), b <= c
  //   parallel-series  a ∥ (b + c), b >= c
  std::array<float, 3> parts;
  double value;  // CombinationValue of the parts
};

// The value of parts in formula order, in double from the decimals the
// singles stand for (NominalValue), each operation in the order the
// formula reads: a sum left to right, a parallel as 1 / (1/a + 1/b (+ 1/c)),
// the reciprocals summed left to right. Each step is rounded once and never
// decreases when a part grows, which is what lets the search bound whole
// families of combinations.
double CombinationValue(Topology topology, std::span<const float> parts);

// The best combination of at most `mostParts` (1 to 3) parts from
// `parts` (singles above zero, strictly ascending, at least one) for
// `request` (a single above zero), by, in turn:
//   the smaller error |Snapped(value) - Snapped(NominalValue(request))|,
//     compared exactly (see compared_values.hpp): combinations whose
//     values are the same decimal are as near;
//   fewer parts;
//   the smaller largest part;
//   the smaller value;
//   the topology earlier in the list above;
//   the parts in formula order, compared one by one, the smaller first.
// A part may be used more than once.
Combination BestCombination(const Parts& parts, float request, int mostParts);

}  // namespace partseek::find
