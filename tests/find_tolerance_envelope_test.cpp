// The worst-case ranges of answers: worked examples of one part, of
// combinations with equal and with mixed tolerances, of a divider's ratio
// and of a regulator's output, figured by hand from the corners; and for
// every topology of both quantities, random parts at random tolerances
// whose nominal value, worked out as the search works it out, lies within
// the range, and whose range ends are the nominal value's own at a zero
// tolerance.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <span>

#include "find/combination_search.hpp"
#include "find/compared_values.hpp"
#include "find/tolerance_envelope.hpp"

namespace partseek::find {
namespace {

constexpr double kClose = 1e-9;  // relative, for figures worked out by hand

void ExpectNear(double actual, double expected) {
  EXPECT_NEAR(actual, expected, expected * kClose);
}

TEST(FindToleranceEnvelope, OnePart) {
  ExpectNear(PartRange(4700, 5).low, 4465);
  ExpectNear(PartRange(4700, 5).high, 4935);
  ExpectNear(PartRange(1e-7, 20).low, 0.8e-7);
  ExpectNear(PartRange(1e-7, 20).high, 1.2e-7);
  EXPECT_EQ(PartRange(4750, 0).low, 4750);
  EXPECT_EQ(PartRange(4750, 0).high, 4750);
}

TEST(FindToleranceEnvelope, CombinationsAtTheirCorners) {
  const std::array<double, 3> parts{4700, 1200, 3300};
  // 4.7k + (1.2k || 3.3k) = 5580 ohm; parts all at 1 % give exactly 1 %.
  const Range even = CombinationRange(Topology::kSeriesParallel, Quantity::kResistance, parts,
                                      std::array<double, 3>{1, 1, 1});
  ExpectNear(even.low, 5524.2);
  ExpectNear(even.high, 5635.8);
  // 4.7k at 5 %: 4465 + 871.2 and 4935 + 888.8.
  const Range mixed = CombinationRange(Topology::kSeriesParallel, Quantity::kResistance, parts,
                                       std::array<double, 3>{5, 1, 1});
  ExpectNear(mixed.low, 5336.2);
  ExpectNear(mixed.high, 5823.8);
  // Capacitors: 100 nF || 47 nF adds; at 10 % 132.3 nF to 161.7 nF.
  const Range added =
      CombinationRange(Topology::kParallel, Quantity::kCapacitance,
                       std::array<double, 2>{100e-9, 47e-9}, std::array<double, 2>{10, 10});
  ExpectNear(added.low, 132.3e-9);
  ExpectNear(added.high, 161.7e-9);
  // 100 nF at 20 % in series with 100 nF at 0 %: 80 n and 100 n give
  // 44.444 nF, 120 n and 100 n give 54.545 nF.
  const Range series =
      CombinationRange(Topology::kSeries, Quantity::kCapacitance,
                       std::array<double, 2>{100e-9, 100e-9}, std::array<double, 2>{20, 0});
  ExpectNear(series.low, 8000e-18 / 180e-9);
  ExpectNear(series.high, 12000e-18 / 220e-9);
}

TEST(FindToleranceEnvelope, DividerRatioAtOppositeCorners) {
  // 3.3 V over 20k and 10k at 1 %: 1.1 V nominal, 9.9k / 30.1k and
  // 10.1k / 29.9k of 3.3 V at the corners.
  const DividerRanges ranges = DividerRange(20000, 1, 10000, 1);
  ExpectNear(ranges.ratio.low, 9900.0 / 30100.0);
  ExpectNear(ranges.ratio.high, 10100.0 / 29900.0);
  ExpectNear(3.3 * ranges.ratio.low, 1.08538205980066);
  ExpectNear(3.3 * ranges.ratio.high, 1.11471571906355);
  ExpectNear(ranges.total.low, 29700);
  ExpectNear(ranges.total.high, 30300);
  // Two 1 % parts make a 1 % divider only near a half: at 0.1 the ratio
  // runs from 990 / 10080 to 1010 / 9920, -1.79 % and +1.81 %.
  const DividerRanges tenth = DividerRange(9000, 1, 1000, 1);
  ExpectNear(tenth.ratio.low, 990.0 / 10080.0);
  ExpectNear(tenth.ratio.high, 1010.0 / 9920.0);
  const DividerRanges half = DividerRange(1000, 1, 1000, 1);
  ExpectNear(half.ratio.low, 990.0 / 2000.0);
  ExpectNear(half.ratio.high, 1010.0 / 2000.0);
}

TEST(FindToleranceEnvelope, RegulatorOutputAtOppositeCorners) {
  // 1.25 V x (1 + 10k / 3.3k) = 5.03788 V; at 1 % the top low with the
  // bottom high, and the reverse.
  ExpectNear(FeedbackOutput(1.25, 10000, 3300), 1.25 * (1 + 10000.0 / 3300));
  const Range output = FeedbackRange(1.25, 10000, 1, 3300, 1);
  ExpectNear(output.low, 1.25 * (1 + 9900.0 / 3333));
  ExpectNear(output.high, 1.25 * (1 + 10100.0 / 3267));
}

// The value every answer shows is worked out from its parts by the
// formula; the range's ends by the same formula from the parts at their
// ends. For random parts and tolerances, including a zero one and parts
// many decades apart, the value lies within the range in every topology.
TEST(FindToleranceEnvelope, TheNominalLiesWithinTheRangeInEveryTopology) {
  std::mt19937_64 random(0x70'1e'7a'9c'e5);
  std::uniform_real_distribution<double> exponent(-12, 7);
  std::uniform_int_distribution<int> tolerance(0, 200);
  const Topology topologies[] = {Topology::kSingle, Topology::kSeries, Topology::kParallel,
                                 Topology::kSeriesParallel, Topology::kParallelSeries};
  for (const Quantity quantity : {Quantity::kResistance, Quantity::kCapacitance}) {
    for (const Topology topology : topologies) {
      for (int count = 1; count <= 3; ++count) {
        const bool fits = topology == Topology::kSingle ? count == 1
                          : topology == Topology::kSeries || topology == Topology::kParallel
                              ? count >= 2
                              : count == 3;
        if (!fits) continue;
        for (int trial = 0; trial < 2000; ++trial) {
          std::array<float, 3> singles{};
          std::array<double, 3> values{};
          std::array<double, 3> tolerances{};
          for (int i = 0; i < count; ++i) {
            singles[i] = static_cast<float>(std::pow(10.0, exponent(random)));
            values[i] = NominalValue(singles[i]);
            tolerances[i] = tolerance(random) / 10.0;
          }
          const auto used = std::span(values).first(count);
          const double value =
              CombinationValue(topology, quantity, std::span(singles).first(count));
          const Range range =
              CombinationRange(topology, quantity, used, std::span(tolerances).first(count));
          ASSERT_LE(range.low, value) << TopologyName(topology) << " of " << count;
          ASSERT_GE(range.high, value) << TopologyName(topology) << " of " << count;
          const std::array<double, 3> none{};
          const Range exact =
              CombinationRange(topology, quantity, used, std::span(none).first(count));
          ASSERT_EQ(exact.low, value);
          ASSERT_EQ(exact.high, value);
        }
      }
    }
  }
  for (int trial = 0; trial < 20000; ++trial) {
    const double top = std::pow(10.0, exponent(random));
    const double bottom = std::pow(10.0, exponent(random));
    const double topTolerance = tolerance(random) / 10.0;
    const double bottomTolerance = tolerance(random) / 10.0;
    const DividerRanges ranges = DividerRange(top, topTolerance, bottom, bottomTolerance);
    const double ratio = bottom / (top + bottom);
    ASSERT_LE(ranges.ratio.low, ratio);
    ASSERT_GE(ranges.ratio.high, ratio);
    ASSERT_LE(ranges.total.low, top + bottom);
    ASSERT_GE(ranges.total.high, top + bottom);
    const Range output = FeedbackRange(0.8, top, topTolerance, bottom, bottomTolerance);
    ASSERT_LE(output.low, FeedbackOutput(0.8, top, bottom));
    ASSERT_GE(output.high, FeedbackOutput(0.8, top, bottom));
  }
}

}  // namespace
}  // namespace partseek::find
