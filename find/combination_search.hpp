// The combinations of at most three resistors or capacitors of one series
// or stock list whose values are nearest a resistance or a capacitance: one
// part, two in series or in parallel, three in series or in parallel, one
// in series with a parallel pair, or one in parallel with a series pair.
// Exact: the answers are the first of every combination by the order
// below, found without enumerating them.
//
//   BestCombinations(Parts(E12 values), kResistance, 5000, 2, 1)
//       == {10 KΩ ∥ 10 KΩ (parallel, 5000, error 0)}
//   BestCombinations(Parts(E12 values), kResistance, 4700, 3, 1)
//       == {4.7 KΩ alone (a single part wins a tie)}
//   BestCombinations(Parts(E6 values), kCapacitance, 147e-9, 2, 1)
//       == {100 nF ∥ 47 nF (parallel capacitors add)}
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "find/compared_values.hpp"
#include "find/find_types.hpp"

namespace partseek::find {

enum class Topology { kSingle, kSeries, kParallel, kSeriesParallel, kParallelSeries };

// "single", "series", "parallel", "series-parallel", "parallel-series".
std::string_view TopologyName(Topology topology);

// A topology is how the parts are wired; which formula gives the value
// depends on what they are. Resistors in series add and in parallel combine
// as reciprocals; capacitors the other way round, so a capacitor
// combination's value is the resistor formula of the other wiring. A group
// that adds is written largest part first, a group of reciprocals smallest
// first.
struct Combination {
  Topology topology;
  int count;  // parts used, 1 to 3
  // In formula order, the first `count` used; of resistors, as wired:
  //   single           a
  //   series           a + b (+ c), largest first
  //   parallel         a ∥ b (∥ c), smallest first
  //   series-parallel  a + (b ∥ c), b <= c
  //   parallel-series  a ∥ (b + c), b >= c
  // of capacitors, the values:
  //   single           a
  //   series           1 / (1/a + 1/b (+ 1/c)), smallest first
  //   parallel         a + b (+ c), largest first
  //   series-parallel  1 / (1/a + 1/(b + c)), b >= c
  //   parallel-series  a + 1 / (1/b + 1/c), b <= c
  std::array<float, 3> parts;
  double value;  // CombinationValue of the parts
};

// The value of parts in formula order (1 to 3 of them, as many as the
// topology takes), in double: a sum left to right, reciprocals as
// 1 / (1/a + 1/b (+ 1/c)), the reciprocals summed left to right, the inner
// pair of a mixed topology first. Each step is rounded once and never
// decreases when a part grows, which is what lets the search bound whole
// families of combinations, and what makes the value of every part at its
// low and its high end bound the value of the parts anywhere between.
double FormulaValue(Topology topology, Quantity quantity, std::span<const double> values);

// FormulaValue of the decimals the singles stand for (NominalValue).
double CombinationValue(Topology topology, Quantity quantity, std::span<const float> parts);

// The first `count` (1 to 20) combinations of at most `mostParts` (1 to 3)
// parts from `parts` (singles above zero, strictly ascending, at least one)
// for `request` (a single above zero), best first, each once, by, in turn:
//   the smaller error |Snapped(value) - Snapped(NominalValue(request))|,
//     compared exactly (see compared_values.hpp): combinations whose
//     values are the same decimal are as near;
//   fewer parts;
//   the smaller largest part;
//   the smaller value;
//   the topology earlier in the list above (the same for both quantities);
//   the parts in formula order, compared one by one, the smaller first.
// A combination that uses a part more often than `parts` allows is none;
// fewer than `count` when fewer are left (never none: every part alone is
// one).
std::vector<Combination> BestCombinations(const Parts& parts, Quantity quantity, float request,
                                          int mostParts, int count);

}  // namespace partseek::find
