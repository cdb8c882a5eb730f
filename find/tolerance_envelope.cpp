// Tolerance envelopes. Each end is made of steps that never fall when a
// part rises (a product by a factor, a sum, a reciprocal of a sum of
// reciprocals, a quotient by a larger denominator), each rounded once, so
// that the ends bracket the nominal value exactly where it is worked out
// by the same steps.
#include "find/tolerance_envelope.hpp"

#include <algorithm>
#include <array>

namespace partseek::find {

namespace {

double Low(double value, double tolerancePercent) {
  return value * (1.0 - tolerancePercent / 100.0);
}

double High(double value, double tolerancePercent) {
  return value * (1.0 + tolerancePercent / 100.0);
}

}  // namespace

Range PartRange(double value, double tolerancePercent) {
  return {Low(value, tolerancePercent), High(value, tolerancePercent)};
}

Range CombinationRange(Topology topology, Quantity quantity, std::span<const double> values,
                       std::span<const double> tolerancesPercent) {
  std::array<double, 3> lows{};
  std::array<double, 3> highs{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    lows[i] = Low(values[i], tolerancesPercent[i]);
    highs[i] = High(values[i], tolerancesPercent[i]);
  }
  return {FormulaValue(topology, quantity, std::span(lows).first(values.size())),
          FormulaValue(topology, quantity, std::span(highs).first(values.size()))};
}

DividerRanges DividerRange(double top, double topTolerance, double bottom, double bottomTolerance) {
  const Range tops = PartRange(top, topTolerance);
  const Range bottoms = PartRange(bottom, bottomTolerance);
  const double ratio = bottom / (top + bottom);
  // The bottom stands in the numerator and the denominator both, so a
  // corner only a last place from the nominal could round past it: the
  // range is taken to hold the ratio as the search worked it out.
  return {{tops.low + bottoms.low, tops.high + bottoms.high},
          {std::min(ratio, bottoms.low / (tops.high + bottoms.low)),
           std::max(ratio, bottoms.high / (tops.low + bottoms.high))}};
}

double FeedbackOutput(double reference, double top, double bottom) {
  return reference * (1.0 + top / bottom);
}

Range FeedbackRange(double reference, double top, double topTolerance, double bottom,
                    double bottomTolerance) {
  const Range tops = PartRange(top, topTolerance);
  const Range bottoms = PartRange(bottom, bottomTolerance);
  return {FeedbackOutput(reference, tops.low, bottoms.high),
          FeedbackOutput(reference, tops.high, bottoms.low)};
}

}  // namespace partseek::find
