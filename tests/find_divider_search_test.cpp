// BestDividers and BestFeedbackPairs against the true first pairs: on two
// decades of E24 built from the integer mantissas, and on random subsets
// of them with and without random limits on how often each part may be
// used, the answers must be the first pairs of a brute force that sorts
// every (top, bottom) within the bounds and the limits by the header's
// order, or none where the brute force finds no pair within the bounds.
// The ratios (and the gains, their reciprocals): random ones, ones near 0
// and near 1, the ratios of pairs (met exactly, and by the same pair in
// another decade), halfway between neighbouring ratios of pairs (a tie
// between one above and one below) and quotients of values; the bounds:
// the defaults, narrow ones, one total only, and bounds no pair meets.
// Then answers worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "find/compared_values.hpp"
#include "find/divider_search.hpp"
#include "tests/random_stock.hpp"
#include "tests/search_brute_force.hpp"
#include "tests/series_tables.hpp"

namespace partseek::find {
namespace {

constexpr std::uint64_t kSeed = 0xd1f1'de00'5eed'0004;
constexpr int kReportedMismatches = 8;

using testing::Achieved;
using testing::BruteBestDividers;
using testing::DecadeSingles;
using testing::Limits;
using testing::PairMeasure;
using testing::Same;

std::string Describe(const std::vector<Divider>& dividers) {
  if (dividers.empty()) return " none";
  std::ostringstream out;
  out.precision(9);
  for (const Divider& d : dividers) {
    out << "\n    top " << d.top << ", bottom " << d.bottom << ", achieved "
        << testing::Describe(d.achieved);
  }
  return out.str();
}

// --- Against the brute force ---

constexpr int kRandomRatios = 100;
constexpr int kRatiosNearAnEnd = 20;
constexpr int kPairRatios = 40;
constexpr int kPairMidpoints = 40;
constexpr int kQuotients = 20;

std::vector<double> Ratios(const std::vector<float>& values, std::mt19937_64& random) {
  std::vector<double> ratios{0.5, 1e-9, 1e-3, 0.999, 1.0 - 1e-9};
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < kRandomRatios; ++i) {
    double ratio = unit(random);
    while (ratio == 0.0) ratio = unit(random);
    ratios.push_back(ratio);
  }
  std::uniform_real_distribution<double> exponent(std::log(1e-7), std::log(1e-2));
  for (int i = 0; i < kRatiosNearAnEnd; ++i) {
    const double nearZero = std::exp(exponent(random));
    ratios.push_back(nearZero);
    ratios.push_back(1.0 - nearZero);
  }
  std::vector<double> achieved;
  for (float top : values) {
    for (float bottom : values) achieved.push_back(Achieved(top, bottom));
  }
  std::sort(achieved.begin(), achieved.end());
  achieved.erase(std::unique(achieved.begin(), achieved.end()), achieved.end());
  std::uniform_int_distribution<std::size_t> pick(0, achieved.size() - 2);
  for (int i = 0; i < kPairRatios; ++i) ratios.push_back(achieved[pick(random)]);
  for (int i = 0; i < kPairMidpoints; ++i) {
    const std::size_t at = pick(random);
    ratios.push_back((achieved[at] + achieved[at + 1]) / 2);
  }
  std::uniform_int_distribution<std::size_t> value(0, values.size() - 1);
  for (int i = 0; i < kQuotients; ++i) {
    const double a = values[value(random)];
    const double b = values[value(random)];
    if (a != b) ratios.push_back(std::min(a, b) / std::max(a, b));
  }
  return ratios;
}

struct Bounds {
  const char* what;
  float totalMin;
  float totalMax;
};

constexpr int kMostAnswers = 20;
constexpr int kCounts[] = {1, 2, 5, kMostAnswers};

// For each ratio and bounds, the search's first `count` for each of
// kCounts against as many of the brute force's first 20, for the ratio and
// for the gain of a feedback pair that sets the output 1 / ratio times the
// reference; whether they all agree, the first few that do not reported.
bool AgreesWithTheBruteForce(const std::string& name, const std::vector<float>& values,
                             const std::vector<int>& most, std::span<const Bounds> bounds,
                             const std::vector<double>& ratios) {
  Limits limits;
  for (std::size_t i = 0; i < most.size(); ++i) limits[values[i]] = most[i];
  const Parts parts(values, most);
  int mismatches = 0;
  int compared = 0;
  for (const Bounds& b : bounds) {
    for (double ratio : ratios) {
      for (const PairMeasure measure : {PairMeasure::kRatio, PairMeasure::kGain}) {
        const bool gain = measure == PairMeasure::kGain;
        const double wanted = gain ? 1.0 / ratio : ratio;
        const std::vector<Divider> first = BruteBestDividers(values, wanted, b.totalMin, b.totalMax,
                                                             kMostAnswers, limits, measure);
        for (int count : kCounts) {
          const std::vector<Divider> expected(
              first.begin(), first.begin() + std::min<std::size_t>(count, first.size()));
          const std::vector<Divider> actual =
              gain ? BestFeedbackPairs(parts, wanted, b.totalMin, b.totalMax, count)
                   : BestDividers(parts, wanted, b.totalMin, b.totalMax, count);
          ++compared;
          if (Same(actual, expected)) continue;
          if (++mismatches <= kReportedMismatches) {
            ADD_FAILURE() << name << ", " << b.what << ": " << (gain ? "gain " : "ratio ")
                          << testing::Describe(wanted) << ", totals " << b.totalMin << " to "
                          << b.totalMax << ", the first " << count
                          << "\n  search:" << Describe(actual)
                          << "\n  brute force:" << Describe(expected);
          }
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << name << ": of " << compared << " answers";
  return mismatches == 0;
}

// Totals from 200 to 18200, every one a multiple of 10.
constexpr Bounds kBounds[] = {
    {"the defaults", 1000.0f, 1e6f},
    {"narrow", 2000.0f, 2500.0f},
    {"one total", 5000.0f, 5000.0f},
    {"low", 150.0f, 450.0f},
    {"high", 12000.0f, 1e7f},
    {"below every total", 1.0f, 199.0f},
    {"above every total", 18201.0f, 1e6f},
    {"between two totals", 201.0f, 209.0f},
};

TEST(FindBestDividers, EqualsTheBruteForceOnTwoDecadesOfE24) {
  const std::vector<float> values = DecadeSingles(testing::kE24, 2, 3);
  std::mt19937_64 random(kSeed);
  AgreesWithTheBruteForce("E24 100..9100", values, {}, kBounds, Ratios(values, random));
}

constexpr int kSubsets = 16;

// Random subsets of the two decades, two to forty-eight values, every
// other one with random limits of one or two uses (two being as many as a
// divider has).
TEST(FindBestDividers, EqualsTheBruteForceOnSubsetsWithAndWithoutLimits) {
  const std::vector<float> e24 = DecadeSingles(testing::kE24, 2, 3);
  std::mt19937_64 random(kSeed + 1);
  for (int s = 0; s < kSubsets; ++s) {
    const testing::RandomStock stock =
        testing::DrawStock(e24, 2, e24.size(), 2, s % 2 == 1, random);
    if (!AgreesWithTheBruteForce(stock.name, stock.values, stock.most, std::span(kBounds).first(3),
                                 Ratios(stock.values, random))) {
      return;
    }
  }
}

// --- Worked out by hand ---

struct HandCase {
  const char* what;
  std::vector<float> values;
  std::vector<int> most;  // empty: any part any number of times
  double ratio;
  float totalMin;
  float totalMax;
  std::vector<Divider> expected;
  int asked = 0;  // how many are asked for; 0, as many as expected
};

TEST(FindBestDividers, HandWorkedCases) {
  const std::vector<float> e24 = DecadeSingles(testing::kE24, 0, 6);   // 1 to 9.1 M
  const std::vector<float> e24k = DecadeSingles(testing::kE24, 2, 3);  // 100 to 9.1 k
  const std::vector<HandCase> cases{
      // Every equal pair gives 0.5 exactly; of the totals 2 a, the one
      // nearest sqrt(1000 * 1e6) = 31623 on a log scale is 16 k + 16 k
      // (1.012 against 1.054 for 15 k + 15 k).
      {"0.5 from E24", e24, {}, 0.5, 1000, 1e6f, {{16000, 16000, 0.5}}},
      // Up to 9.1 k only: the largest equal pair comes nearest the middle.
      {"0.5 from E24 below the middle", e24k, {}, 0.5, 1000, 1e6f, {{9100, 9100, 0.5}}},
      // 100 over 300 + 100 gives 0.25, the equal pairs 0.5, both 0.125
      // away; 300 + 300 (600) lies nearer the middle 1000 than 400 or 200.
      {"the total before the smaller ratio", {100, 300}, {}, 0.375, 1, 1e6f, {{300, 300, 0.5}}},
      // Only the totals of 400: 0.25 and 0.75, both 0.25 away.
      {"the smaller ratio wins a tie", {100, 300}, {}, 0.5, 400, 400, {{300, 100, 0.25}}},
      // 100 + 100 and 2500 + 2500 both give 0.5, their totals 200 and 5000
      // both five times from the middle 1000: the smaller total.
      {"the smaller total wins a tie", {100, 2500}, {}, 0.5, 100, 10000, {{100, 100, 0.5}}},
      // 866 over 28000 + 866 and 86.6 over 2800 + 86.6 are the same ratio,
      // 0.0300007, but not as singles; the total of 28.9 K lies nearer the
      // middle 31.6 K than 2.9 K.
      {"pairs a decade apart as one ratio",
       {86.6f, 866, 2800, 28000},
       {},
       0.03,
       1000,
       1e6f,
       {{28000, 866, 866.0 / 28866.0}}},
      // The totals are 200, 400 and 600.
      {"no total within the bounds", {100, 300}, {}, 0.5, 250, 350, {}},
      // Every pair, as above: the three 0.125 away by their totals' spread
      // from the middle 1000 (600, 400, then 200), then 0.75, 0.375 away;
      // asked for twenty.
      {"every pair in order",
       {100, 300},
       {},
       0.375,
       1,
       1e6f,
       {{300, 300, 0.5}, {300, 100, 0.25}, {100, 100, 0.5}, {100, 300, 0.75}},
       20},
      // Each part held once: no equal pair, so no 0.5; 0.25 and 0.75 are
      // as near, the smaller ratio first.
      {"a part held once is no equal pair",
       {100, 300},
       {1, 1},
       0.5,
       1,
       1e6f,
       {{300, 100, 0.25}, {100, 300, 0.75}},
       20},
      // Held twice, 300 over 300 is 0.5 again.
      {"a part held twice is", {100, 300}, {1, 2}, 0.5, 1, 1e6f, {{300, 300, 0.5}}},
  };
  for (const HandCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Divider> answers =
        BestDividers(Parts(c.values, c.most), c.ratio, c.totalMin, c.totalMax,
                     c.asked > 0 ? c.asked : std::max(1, static_cast<int>(c.expected.size())));
    EXPECT_TRUE(Same(answers, c.expected))
        << "BestDividers:" << Describe(answers) << "\nexpected:" << Describe(c.expected);
  }
}

// A regulator's feedback pair by the output it sets. For 1.4 V from 0.8 V,
// the gain 1.75, so top / bottom 0.75: of E12, 12 over 15 gives 0.8, 0.05
// too much, and 33 over 47 gives 0.70213, 0.04787 too little, the nearer
// output (1.36170 V, -2.74 %, against 1.44 V, +2.86 %), though its ratio
// 47 / 80 = 0.5875 is farther from 0.8 / 1.4 = 0.571429 than 15 / 27 =
// 0.555556. Of the decades, 33 k + 47 k = 80 k lies nearest the middle
// 31.6 k (2.53 times it; 8 k is 3.95 times below).
TEST(FindBestFeedbackPairs, TheNearestOutputNotTheNearestRatio) {
  const std::vector<float> e12 = DecadeSingles(testing::kE12, 0, 6);
  const std::vector<Divider> found = BestFeedbackPairs(Parts(e12, {}), 1.75, 1000, 1e6f, 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].top, 33000);
  EXPECT_EQ(found[0].bottom, 47000);
  EXPECT_EQ(found[0].achieved, 47000.0 / 80000.0);
  // The ratio's own search picks the other pair.
  const std::vector<Divider> byRatio = BestDividers(Parts(e12, {}), 0.8 / 1.4, 1000, 1e6f, 1);
  ASSERT_EQ(byRatio.size(), 1u);
  EXPECT_EQ(byRatio[0].top, 12000);
  EXPECT_EQ(byRatio[0].bottom, 15000);
}

}  // namespace
}  // namespace partseek::find
