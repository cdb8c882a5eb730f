// BestCombinations against the true first combinations. On one or two
// decades of E12 and E24 built from the integer mantissas, on a set ten
// decades wide, on random subsets of E24 with and without random limits on
// how often each part may be used, and on capacitors of E6 and E12 over
// several decades of farads, the answers must be the first a brute force
// finds: every multiset of one to three parts in every topology, valued by
// the formulas as the header states them, those over the limits dropped,
// sorted by its order, tie-breaks included. The requests: random ones
// spread on a log scale across and beyond the set, every value and the
// singles either side of it, the midpoints of neighbours, the values of
// random combinations (exact ties between combinations of equal value) and
// the midpoints of neighbouring combination values (ties between a value
// above and one below). On the real E96 in use, where three parts are too
// many to enumerate, no combination of one or two parts and no random or
// nearby one of three that is not answered may come before the last
// answer. Then answers worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "find/combination_search.hpp"
#include "find/compared_values.hpp"
#include "find/series_answer.hpp"
#include "find/series_catalogue.hpp"
#include "lookup/loaded_series.hpp"
#include "tests/built_series_directory.hpp"
#include "tests/random_stock.hpp"
#include "tests/search_brute_force.hpp"
#include "tests/series_tables.hpp"

namespace partseek::find {
namespace {

using testing::kSeriesDirectory;

constexpr std::uint64_t kSeed = 0xc0b1'0000'5eed'0003;
constexpr int kReportedMismatches = 8;

using testing::Arranged;
using testing::BruteBestCombinations;
using testing::DecadeSingles;
using testing::EveryCombination;
using testing::kTopologies;
using testing::Limits;
using testing::Precedes;
using testing::Same;
using testing::Takes;

std::string Describe(float value) {
  std::ostringstream out;
  out.precision(9);
  out << value << " (0x" << std::hex << std::bit_cast<std::uint32_t>(value) << ")";
  return out.str();
}

std::string Describe(const Combination& c) {
  std::ostringstream out;
  out.precision(9);
  out << TopologyName(c.topology) << " of " << c.count << " {";
  for (int i = 0; i < c.count; ++i) out << (i > 0 ? ", " : "") << c.parts[i];
  out << "} = " << testing::Describe(c.value);
  return out.str();
}

std::string Describe(const std::vector<Combination>& combinations) {
  std::string text;
  for (const Combination& c : combinations) text += "\n    " + Describe(c);
  return text.empty() ? " none" : text;
}

std::vector<float> Joined(std::vector<float> low, const std::vector<float>& high) {
  low.insert(low.end(), high.begin(), high.end());
  return low;
}

float LogUniform(std::mt19937_64& random, double low, double high) {
  std::uniform_real_distribution<double> exponent(std::log(low), std::log(high));
  return static_cast<float>(std::exp(exponent(random)));
}

// --- Against the brute force ---

struct ValueSet {
  const char* name;
  std::vector<float> values;
};

const std::vector<ValueSet>& BruteForceSets() {
  static const std::vector<ValueSet> sets{
      {"E12 10..82", DecadeSingles(testing::kE12, 1, 1)},
      {"E12 100..8200", DecadeSingles(testing::kE12, 2, 3)},
      {"E24 100..9100", DecadeSingles(testing::kE24, 2, 3)},
      // Fractional values: no sum or parallel of them is exact.
      {"E12 1.0..8.2", DecadeSingles(testing::kE12, 0, 0)},
      {"E24 1.0..91", DecadeSingles(testing::kE24, 0, 1)},
      // Ten decades apart: a sum of large and small parts is rounded, so
      // the order in which it is added up shows in its value.
      {"E12 1.0..8.2 and 1.0e10..8.2e10",
       Joined(DecadeSingles(testing::kE12, 0, 0), DecadeSingles(testing::kE12, 10, 10))},
  };
  return sets;
}

constexpr int kRandomRequests = 100;
constexpr int kCombinationValueRequests = 40;
constexpr int kCombinationMidpointRequests = 30;

std::vector<float> Requests(const std::vector<float>& values, const std::vector<Combination>& all,
                            std::mt19937_64& random) {
  std::vector<float> requests;
  // Below the smallest value and above three times the largest included.
  for (int i = 0; i < kRandomRequests; ++i) {
    requests.push_back(LogUniform(random, values.front() / 8.0, values.back() * 8.0));
  }
  for (float value : values) {
    requests.insert(requests.end(), {std::nextafter(value, 0.0f), value,
                                     std::nextafter(value, std::numeric_limits<float>::max())});
  }
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    requests.push_back(static_cast<float>((double{values[i]} + values[i + 1]) / 2));
  }
  // The value of a combination of two or three parts: others of the same
  // value tie with it.
  std::uniform_int_distribution<std::size_t> pick(values.size(), all.size() - 1);
  for (int i = 0; i < kCombinationValueRequests; ++i) {
    requests.push_back(static_cast<float>(all[pick(random)].value));
  }
  // Halfway between two neighbouring values of combinations: one above and
  // one below tie where the midpoint is exact.
  std::vector<double> sorted;
  for (const Combination& c : all) sorted.push_back(c.value);
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::uniform_int_distribution<std::size_t> neighbour(0, sorted.size() - 2);
  for (int i = 0; i < kCombinationMidpointRequests; ++i) {
    const std::size_t at = neighbour(random);
    requests.push_back(static_cast<float>((sorted[at] + sorted[at + 1]) / 2));
  }
  return requests;
}

// The limits of `most` (empty: none) on the values, as the brute force
// takes them.
Limits LimitsOf(const std::vector<float>& values, const std::vector<int>& most) {
  Limits limits;
  for (std::size_t i = 0; i < most.size(); ++i) limits[values[i]] = most[i];
  return limits;
}

constexpr int kMostAnswers = 20;
constexpr int kCounts[] = {1, 2, 5, kMostAnswers};
constexpr int kEveryCount[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                               11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// For each request and at most one to three parts, the search's first
// `count` for each of `counts` against as many of the brute force's first
// 20; whether they all agree, the first few that do not reported.
bool AgreesWithTheBruteForce(const std::string& name, const std::vector<float>& values,
                             const std::vector<int>& most, Quantity quantity,
                             std::span<const int> counts, std::mt19937_64& random) {
  const std::vector<Combination> all = EveryCombination(values, quantity);
  const Limits limits = LimitsOf(values, most);
  const Parts parts(values, most);
  int mismatches = 0;
  int compared = 0;
  for (float request : Requests(values, all, random)) {
    for (int mostParts = 1; mostParts <= 3; ++mostParts) {
      const std::vector<Combination> first =
          BruteBestCombinations(all, request, mostParts, kMostAnswers, limits);
      for (int count : counts) {
        const std::vector<Combination> expected(
            first.begin(), first.begin() + std::min<std::size_t>(count, first.size()));
        const std::vector<Combination> actual =
            BestCombinations(parts, quantity, request, mostParts, count);
        ++compared;
        if (Same(actual, expected)) continue;
        if (++mismatches <= kReportedMismatches) {
          ADD_FAILURE() << name << ": request " << Describe(request) << ", at most " << mostParts
                        << " parts, the first " << count
                        << "\n  BestCombinations:" << Describe(actual)
                        << "\n  brute force:" << Describe(expected);
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << name << ": of " << compared << " answers";
  return mismatches == 0;
}

TEST(FindBestCombinations, EqualsTheBruteForceOnDecadesOfE12AndE24) {
  std::mt19937_64 random(kSeed);
  // Every count up to 20 on the first set, a few on the others.
  bool first = true;
  for (const ValueSet& set : BruteForceSets()) {
    AgreesWithTheBruteForce(set.name, set.values, {}, Quantity::kResistance,
                            first ? std::span<const int>(kEveryCount) : kCounts, random);
    first = false;
  }
}

constexpr int kSubsets = 24;

// Random subsets of two decades of E24, three to twenty-four values, every
// other one with random limits of one to three uses (three being as many
// as a combination has).
TEST(FindBestCombinations, EqualsTheBruteForceOnSubsetsWithAndWithoutLimits) {
  const std::vector<float> e24 = DecadeSingles(testing::kE24, 2, 3);
  std::mt19937_64 random(kSeed + 2);
  for (int s = 0; s < kSubsets; ++s) {
    const testing::RandomStock stock = testing::DrawStock(e24, 3, 24, 3, s % 2 == 1, random);
    if (!AgreesWithTheBruteForce(stock.name, stock.values, stock.most, Quantity::kResistance,
                                 kCounts, random)) {
      return;
    }
  }
}

TEST(FindBestCombinations, EqualsTheBruteForceOnCapacitors) {
  std::mt19937_64 random(kSeed + 3);
  const ValueSet sets[] = {
      {"E6 1 pF..680 nF", DecadeSingles(testing::kE6, -12, -7)},
      {"E12 1 nF..820 nF", DecadeSingles(testing::kE12, -9, -7)},
  };
  for (const ValueSet& set : sets) {
    AgreesWithTheBruteForce(set.name, set.values, {}, Quantity::kCapacitance, kCounts, random);
  }
  // A stock of E12 capacitors, each held once or twice.
  const std::vector<float> stock = DecadeSingles(testing::kE12, -8, -7);
  std::vector<int> most;
  for (std::size_t i = 0; i < stock.size(); ++i) most.push_back(1 + static_cast<int>(i % 2));
  AgreesWithTheBruteForce("E12 10 nF..820 nF, once or twice", stock, most, Quantity::kCapacitance,
                          kCounts, random);
}

TEST(FindCombinationValue, IsTheFormulaOfEveryCombination) {
  for (const Quantity quantity : {Quantity::kResistance, Quantity::kCapacitance}) {
    for (const ValueSet& set : BruteForceSets()) {
      SCOPED_TRACE(set.name);
      int mismatches = 0;
      for (const Combination& c : EveryCombination(set.values, quantity)) {
        const std::span<const float> parts(c.parts.data(), c.count);
        const double value = CombinationValue(c.topology, quantity, parts);
        std::array<double, 3> nominals{};
        for (int i = 0; i < c.count; ++i) nominals[i] = NominalValue(parts[i]);
        const double formula =
            find::FormulaValue(c.topology, quantity, std::span(nominals.data(), parts.size()));
        if (std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(c.value) &&
            std::bit_cast<std::uint64_t>(formula) == std::bit_cast<std::uint64_t>(c.value)) {
          continue;
        }
        if (++mismatches <= kReportedMismatches) {
          ADD_FAILURE() << (quantity == Quantity::kResistance ? "resistors " : "capacitors ")
                        << Describe(c) << " but CombinationValue gives " << testing::Describe(value)
                        << ", FormulaValue " << testing::Describe(formula);
        }
      }
      EXPECT_EQ(mismatches, 0);
    }
  }
}

constexpr int kGrowthDraws = 2000;

// So that the values of every part at its low and at its high end bound
// the value of the parts anywhere between: parts drawn over nineteen
// decades, one grown by the least step or by up to a fifth.
TEST(FindFormulaValue, NeverFallsWhenAPartGrows) {
  std::mt19937_64 random(kSeed + 4);
  std::uniform_real_distribution<double> exponent(std::log(1e-12), std::log(1e7));
  std::uniform_real_distribution<double> factor(1.0, 1.2);
  int falls = 0;
  for (const Quantity quantity : {Quantity::kResistance, Quantity::kCapacitance}) {
    for (const Topology topology : kTopologies) {
      for (int count = 1; count <= 3; ++count) {
        if (!Takes(topology, count)) continue;
        for (int draw = 0; draw < kGrowthDraws; ++draw) {
          std::array<double, 3> values{};
          for (int i = 0; i < count; ++i) values[i] = std::exp(exponent(random));
          const auto used = [&](const std::array<double, 3>& v) {
            return std::span<const double>(v.data(), count);
          };
          const double before = find::FormulaValue(topology, quantity, used(values));
          for (int i = 0; i < count; ++i) {
            std::array<double, 3> grown = values;
            grown[i] =
                draw % 2 == 0 ? std::nextafter(values[i], 1e300) : values[i] * factor(random);
            const double after = find::FormulaValue(topology, quantity, used(grown));
            if (after >= before) continue;
            if (++falls <= kReportedMismatches) {
              ADD_FAILURE() << TopologyName(topology) << " of " << count << ": part " << i
                            << " grown from " << testing::Describe(values[i]) << " to "
                            << testing::Describe(grown[i]) << ", the value falls from "
                            << testing::Describe(before) << " to " << testing::Describe(after);
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(falls, 0);
}

// --- On the real E96 ---

std::vector<float> E96InUse() {
  const SeriesEntry& entry = *FindSeries("E96");
  const std::vector<float> file = LoadSeries(kSeriesDirectory, entry.fileName, entry.recordLength);
  const SeriesInUse series(entry, Quantity::kResistance, file);
  return {series.partValues().begin(), series.partValues().end()};
}

constexpr int kE96Requests = 40;
constexpr int kDrawsPerTopology = 20000;
constexpr int kNearbyShift = 2;
constexpr int kE96Answers = 10;

// Finds combinations within the limits that come before the last of
// `answers` but are none of them, reporting the first few (the request and
// the answers are in the trace).
class Challenger {
 public:
  Challenger(const std::vector<float>& values, const Limits& limits, float request,
             const std::vector<Combination>& answers)
      : values_(values), limits_(limits), request_(request), answers_(answers) {}

  void Try(Topology topology, int count, const std::array<float, 3>& parts) {
    const Combination c = Arranged(topology, Quantity::kResistance, count, parts);
    if (!Precedes(c, answers_.back(), request_)) return;
    if (!testing::WithinLimits(std::span(c.parts.data(), c.count), limits_)) return;
    if (std::any_of(answers_.begin(), answers_.end(),
                    [&](const Combination& answer) { return Same(answer, c); })) {
      return;
    }
    if (++beaten_ <= kReportedMismatches) ADD_FAILURE() << "left out: " << Describe(c);
  }

  // Every combination of one or two parts.
  void TryEveryPair() {
    for (float a : values_) {
      Try(Topology::kSingle, 1, {a});
      for (float b : values_) {
        if (b > a) break;
        Try(Topology::kSeries, 2, {a, b});
        Try(Topology::kParallel, 2, {a, b});
      }
    }
  }

  // Three parts drawn at random; in every other draw one part, at a random
  // place, is instead the value that brings the combination nearest the
  // request, found by bisection since a value never falls as a part grows,
  // and its neighbours.
  void TryRandomTriples(Topology topology, std::mt19937_64& random) {
    std::uniform_int_distribution<std::size_t> index(0, values_.size() - 1);
    std::uniform_int_distribution<int> place(0, 2);
    for (int draw = 0; draw < kDrawsPerTopology; ++draw) {
      std::array<float, 3> parts{values_[index(random)], values_[index(random)],
                                 values_[index(random)]};
      if (draw % 2 == 0) {
        Try(topology, 3, parts);
        continue;
      }
      const int free = place(random);
      std::size_t low = 0;
      std::size_t high = values_.size();
      while (low < high) {
        const std::size_t middle = (low + high) / 2;
        parts[free] = values_[middle];
        if (Arranged(topology, Quantity::kResistance, 3, parts).value < request_) {
          low = middle + 1;
        } else {
          high = middle;
        }
      }
      for (std::size_t at = low >= 3 ? low - 3 : 0; at <= low + 2 && at < values_.size(); ++at) {
        parts[free] = values_[at];
        Try(topology, 3, parts);
      }
    }
  }

  // The parts of each answer moved by up to kNearbyShift places each, in
  // every topology of as many parts.
  void TryNearby() {
    for (const Combination& answer : answers_) TryNearby(answer);
  }

 private:
  void TryNearby(const Combination& answer) {
    std::array<long, 3> at{};
    for (int i = 0; i < answer.count; ++i) {
      at[i] = std::lower_bound(values_.begin(), values_.end(), answer.parts[i]) - values_.begin();
    }
    const long n = static_cast<long>(values_.size());
    const int span = 2 * kNearbyShift + 1;
    int shifts = 1;
    for (int i = 0; i < answer.count; ++i) shifts *= span;
    for (int code = 0; code < shifts; ++code) {
      std::array<float, 3> parts{};
      bool inside = true;
      for (int i = 0, rest = code; i < answer.count; ++i, rest /= span) {
        const long moved = at[i] + rest % span - kNearbyShift;
        inside = inside && moved >= 0 && moved < n;
        if (inside) parts[i] = values_[moved];
      }
      if (!inside) continue;
      for (Topology topology : kTopologies) {
        if (Takes(topology, answer.count)) Try(topology, answer.count, parts);
      }
    }
  }

  const std::vector<float>& values_;
  const Limits& limits_;
  float request_;
  const std::vector<Combination>& answers_;
  int beaten_ = 0;
};

// Each request asks for the first one or the first ten, every other pair
// of requests from a stock of E96 where each part is held one to three
// times.
TEST(FindBestCombinations, NothingLeftOutComesBeforeTheAnswersOnE96) {
  const std::vector<float> values = E96InUse();
  ASSERT_EQ(values.front(), 1.0f);
  ASSERT_EQ(values.back(), 22.1e6f);
  std::mt19937_64 random(kSeed + 1);
  std::vector<int> most;
  std::uniform_int_distribution<int> uses(1, 3);
  for (std::size_t i = 0; i < values.size(); ++i) most.push_back(uses(random));
  const Parts series(values);
  const Parts stock(values, most);
  const Limits stockLimits = LimitsOf(values, most);
  for (int r = 0; r < kE96Requests; ++r) {
    // Up to three times the largest value and beyond.
    const float request = LogUniform(random, 0.2, 1e8);
    const int count = r % 2 == 0 ? 1 : kE96Answers;
    const bool limited = r % 4 >= 2;
    const Limits limits = limited ? stockLimits : Limits();
    for (int mostParts = 2; mostParts <= 3; ++mostParts) {
      const std::vector<Combination> answers = BestCombinations(
          limited ? stock : series, Quantity::kResistance, request, mostParts, count);
      SCOPED_TRACE(Describe(request) + " with at most " + std::to_string(mostParts) + " parts" +
                   (limited ? " of the stock" : "") + ":" + Describe(answers));
      ASSERT_EQ(answers.size(), static_cast<std::size_t>(count));
      for (std::size_t k = 0; k < answers.size(); ++k) {
        const Combination& answer = answers[k];
        ASSERT_TRUE(answer.count >= 1 && answer.count <= mostParts);
        ASSERT_TRUE(Takes(answer.topology, answer.count));
        for (int i = 0; i < answer.count; ++i) {
          EXPECT_TRUE(std::binary_search(values.begin(), values.end(), answer.parts[i]))
              << answer.parts[i] << " is no value of the series";
        }
        const Combination arranged =
            Arranged(answer.topology, Quantity::kResistance, answer.count, answer.parts);
        EXPECT_TRUE(Same(answer, arranged))
            << "in formula order and valued: " << Describe(arranged);
        const std::span<const float> parts(answer.parts.data(), answer.count);
        const double value = CombinationValue(answer.topology, Quantity::kResistance, parts);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(answer.value), std::bit_cast<std::uint64_t>(value))
            << "CombinationValue gives " << testing::Describe(value);
        EXPECT_TRUE(testing::WithinLimits(parts, limits)) << Describe(answer) << " over the limits";
        if (k > 0) {
          EXPECT_TRUE(Precedes(answers[k - 1], answer, request))
              << Describe(answers[k - 1]) << " not before " << Describe(answer);
        }
      }

      Challenger challenger(values, limits, request, answers);
      challenger.TryEveryPair();
      challenger.TryNearby();
      if (mostParts == 3) {
        for (Topology topology : kTopologies) {
          if (Takes(topology, 3)) challenger.TryRandomTriples(topology, random);
        }
      }
    }
  }
}

// --- Worked out by hand ---

struct Expected {
  Topology topology;
  std::vector<float> parts;
  double value;
};

struct HandCase {
  const char* what;
  std::vector<float> values;
  std::vector<int> most;  // empty: any part any number of times
  Quantity quantity;
  float request;
  int mostParts;
  std::vector<Expected> answers;
  int asked = 0;  // how many are asked for; 0, as many as answered
};

TEST(FindBestCombinations, HandWorkedCases) {
  using enum Topology;
  constexpr Quantity kOhms = Quantity::kResistance;
  constexpr Quantity kFarads = Quantity::kCapacitance;
  const std::vector<float> e12 = DecadeSingles(testing::kE12, 1, 1);   // 10 to 82
  const std::vector<float> e12k = DecadeSingles(testing::kE12, 2, 3);  // 100 to 8.2 k
  const std::vector<float> e24 = DecadeSingles(testing::kE24, 2, 4);   // 100 to 91 k
  const std::vector<float> e6 = DecadeSingles(testing::kE6, -9, -7);   // 1 nF to 680 nF
  // 1 k to 8.2 k, and one 10 k.
  std::vector<float> oneTenK = DecadeSingles(testing::kE12, 3, 3);
  oneTenK.push_back(10000);
  std::vector<int> tenKOnce(oneTenK.size(), 3);
  tenKOnce.back() = 1;
  const std::vector<HandCase> cases{
      // Error 0 in two parts: 3 k + 2 k, 3.9 k + 1.1 k, 4.7 k + 300 and
      // 10 k ∥ 10 k. A series of two reaching 5 k has a part of at least
      // 2.5 k, and 2.7 k + 2.3 k is no pair, so 3 k is the smallest largest
      // part; a parallel pair lies below its parts, so its largest is 10 k.
      {"5 k from E24 in two parts", e24, {}, kOhms, 5000, 2, {{kSeries, {3000, 2000}, 5000}}},
      {"a value of the series stays single", e12k, {}, kOhms, 4700, 3, {{kSingle, {4700}, 4700}}},
      // As singles 1.1 + 1 is 2.10000002 and the request 2.0999999, while
      // 1 + (1.1 ∥ 10 M) comes to 2.09999988, nearer in singles; as the
      // decimals they stand for 1.1 + 1 is the request itself.
      {"the decimals the singles stand for",
       DecadeSingles(testing::kE24, 0, 6),
       {},
       kOhms,
       2.1f,
       3,
       {{kSeries, {1.1f, 1.0f}, 2.1}}},
      // No combination lies below 10 ∥ 10 ∥ 10 = 3.33 (the next lowest is
      // 10 ∥ 10 ∥ 12 = 3.53), so it is the nearest to anything below it.
      {"below the smallest value", e12, {}, kOhms, 3, 3, {{kParallel, {10, 10, 10}, 10.0 / 3}}},
      // No combination exceeds 82 + 82 + 82 = 246.
      {"above three times the largest", e12, {}, kOhms, 1000, 3, {{kSeries, {82, 82, 82}, 246}}},
      // So far beyond that 1e30 - 246 and 1e30 - 82 round to the same
      // double: the exact errors still put the largest sum first.
      {"far beyond every combination", e12, {}, kOhms, 1e30f, 3, {{kSeries, {82, 82, 82}, 246}}},
      // 30 alone and 10 + 10 = 20 are both 5 away, nothing nearer (10 + 30 =
      // 40, 30 ∥ 30 = 15): one part beats a smaller largest part and value.
      {"fewer parts win a tie", {10, 30}, {}, kOhms, 25, 2, {{kSingle, {30}, 30}}},
      // 30 + 10 and 20 + 20 are both 40; 30 alone is 10 away.
      {"the smaller largest part wins", {10, 20, 30}, {}, kOhms, 40, 2, {{kSeries, {20, 20}, 40}}},
      // 100 + 10 + 10 = 120 and 100 + (30 ∥ 30) = 115 are both 2.5 away,
      // with three parts and 100 the largest; nothing is nearer (100 + 10 =
      // 110, 100 + (30 ∥ 100) = 123.1). The smaller value beats the earlier
      // topology.
      {"the smaller value wins",
       {10, 30, 100},
       {},
       kOhms,
       117.5f,
       3,
       {{kSeriesParallel, {100, 30, 30}, 115}}},
      // 20 + 5 + 5 and 20 + (20 ∥ 20) are both 30 with 20 the largest; no
      // one or two parts make 30 (20 + 5 = 25, 20 + 20 = 40).
      {"the earlier topology wins", {5, 20}, {}, kOhms, 30, 3, {{kSeries, {20, 5, 5}, 30}}},
      // 15 in three parts with 10 the largest: 10 + 4 + 1, 10 + 3 + 2 and
      // 10 + (10 ∥ 10); two parts reach 14 or 20 at best. Of the series,
      // 10 + 3 + 2 has the smaller second part.
      {"the parts in formula order decide",
       {1, 2, 3, 4, 10},
       {},
       kOhms,
       15,
       3,
       {{kSeries, {10, 3, 2}, 15}}},
      // 10 and 20 are both 5 away: the smaller largest part.
      {"the lower of two singles", {10, 20}, {}, kOhms, 15, 1, {{kSingle, {10}, 10}}},
      // Of {10, 20, 30} in at most two parts only 20 + 20 and 30 + 10 make
      // 40, the smaller largest part first; then 30 alone, 20 + 10 = 30
      // and 30 + 20 = 50 are 10 away, the single first, then the smaller
      // largest part; then of those 20 away (20 alone, 10 + 10, 30 + 30)
      // the single.
      {"the first six in order",
       {10, 20, 30},
       {},
       kOhms,
       40,
       2,
       {{kSeries, {20, 20}, 40},
        {kSeries, {30, 10}, 40},
        {kSingle, {30}, 30},
        {kSeries, {20, 10}, 30},
        {kSeries, {30, 20}, 50},
        {kSingle, {20}, 20}}},
      // All eight combinations of {10, 20} in at most two parts, when
      // twenty are asked for: 20 + 10 = 30 and 20 + 20 = 40 are 5 away, 20
      // alone 15, 10 + 10 = 20 15 too, then 10 alone, 20 ∥ 20 = 10,
      // 10 ∥ 20 = 6.67 and 10 ∥ 10 = 5.
      {"fewer than asked for when fewer exist",
       {10, 20},
       {},
       kOhms,
       35,
       2,
       {{kSeries, {20, 10}, 30},
        {kSeries, {20, 20}, 40},
        {kSingle, {20}, 20},
        {kSeries, {10, 10}, 20},
        {kSingle, {10}, 10},
        {kParallel, {20, 20}, 10},
        {kParallel, {10, 20}, 20.0 / 3},
        {kParallel, {10, 10}, 5}},
       20},
      // 10 k ∥ 10 k would be 5 k exactly, but the stock holds one 10 k. Of
      // the rest no pair in parallel comes nearer than 8.2 k ∥ 10 k = 4.5 k;
      // 2.7 k + 2.2 k = 4.9 k and 3.9 k + 1.2 k, 3.3 k + 1.8 k = 5.1 k are
      // 100 away, of which 2.7 k is the smallest largest part.
      {"a part held once is used once",
       oneTenK,
       tenKOnce,
       kOhms,
       5000,
       2,
       {{kSeries, {2700, 2200}, 4900}}},
      {"without the limit", oneTenK, {}, kOhms, 5000, 2, {{kParallel, {10000, 10000}, 5000}}},
      // Capacitors in parallel add, written largest first; 150 nF alone is
      // 3 nF away.
      {"capacitors in parallel",
       e6,
       {},
       kFarads,
       147e-9f,
       2,
       {{kParallel, {100e-9f, 47e-9f}, 147e-9}}},
      // Two equal capacitors in series make half of one; no two in parallel
      // make 50 nF (47 nF + 3.3 nF = 50.3 nF), and 47 nF alone is 3 nF away.
      {"capacitors in series", e6, {}, kFarads, 50e-9f, 2, {{kSeries, {100e-9f, 100e-9f}, 50e-9}}},
      // 20 + 5 + 5 in parallel and 20 beside 20 and 20 in series (20 + 10)
      // are both 30 with 20 the largest: the earlier wiring.
      {"the earlier wiring of capacitors wins",
       {5, 20},
       {},
       kFarads,
       30,
       3,
       {{kParallel, {20, 5, 5}, 30}}},
  };
  for (const HandCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Combination> answers =
        BestCombinations(Parts(c.values, c.most), c.quantity, c.request, c.mostParts,
                         c.asked > 0 ? c.asked : static_cast<int>(c.answers.size()));
    ASSERT_EQ(answers.size(), c.answers.size()) << Describe(answers);
    for (std::size_t k = 0; k < answers.size(); ++k) {
      const Combination& answer = answers[k];
      const Expected& expected = c.answers[k];
      EXPECT_EQ(answer.topology, expected.topology) << Describe(answer);
      ASSERT_EQ(answer.count, static_cast<int>(expected.parts.size())) << Describe(answer);
      EXPECT_TRUE(std::equal(expected.parts.begin(), expected.parts.end(), answer.parts.begin()))
          << Describe(answer);
      EXPECT_DOUBLE_EQ(answer.value, expected.value) << Describe(answer);
    }
  }
}

TEST(FindCombinationTopology, NamesEveryTopology) {
  const std::pair<Topology, const char*> names[] = {
      {Topology::kSingle, "single"},
      {Topology::kSeries, "series"},
      {Topology::kParallel, "parallel"},
      {Topology::kSeriesParallel, "series-parallel"},
      {Topology::kParallelSeries, "parallel-series"},
  };
  for (const auto& [topology, name] : names) EXPECT_EQ(TopologyName(topology), name);
}

}  // namespace
}  // namespace partseek::find
