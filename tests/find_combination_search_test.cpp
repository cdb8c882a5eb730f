// BestCombination against the true optimum. On one or two decades of E12
// and E24 built from the integer mantissas, and on a set ten decades wide,
// the answer must be the one a brute force finds: every multiset of one to
// three parts in every topology, valued by the formulas as the header
// states them and ranked by its order, tie-breaks included. The requests:
// random ones spread on a log scale across and beyond the set, every value
// and the singles either side of it, the midpoints of neighbours, the
// values of random combinations (exact ties between combinations of equal
// value) and the midpoints of neighbouring combination values (ties
// between a value above and one below). On the real E96 in use, where
// three parts are too many to enumerate, no combination of one or two
// parts and no random or nearby one of three may beat the answer. Then
// answers worked out by hand.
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
#include "tests/search_brute_force.hpp"
#include "tests/series_tables.hpp"

namespace partseek::find {
namespace {

using testing::kSeriesDirectory;

constexpr std::uint64_t kSeed = 0xc0b1'0000'5eed'0003;
constexpr int kReportedMismatches = 8;

using testing::Arranged;
using testing::BruteBestCombination;
using testing::DecadeSingles;
using testing::EveryCombination;
using testing::FormulaValue;
using testing::kTopologies;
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

TEST(FindBestCombination, EqualsTheBruteForceOnDecadesOfE12AndE24) {
  std::mt19937_64 random(kSeed);
  for (const ValueSet& set : BruteForceSets()) {
    SCOPED_TRACE(set.name);
    const std::vector<Combination> all = EveryCombination(set.values);
    const Parts parts(set.values);
    int mismatches = 0;
    int compared = 0;
    for (float request : Requests(set.values, all, random)) {
      for (int mostParts = 1; mostParts <= 3; ++mostParts) {
        const Combination expected = BruteBestCombination(all, request, mostParts);
        const Combination actual = BestCombination(parts, request, mostParts);
        ++compared;
        if (Same(actual, expected)) continue;
        if (++mismatches <= kReportedMismatches) {
          ADD_FAILURE() << set.name << ": request " << Describe(request) << ", at most "
                        << mostParts << " parts\n  BestCombination: " << Describe(actual)
                        << "\n  brute force:     " << Describe(expected);
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << "of " << compared << " answers";
  }
}

TEST(FindCombinationValue, IsTheFormulaOfEveryCombination) {
  for (const ValueSet& set : BruteForceSets()) {
    SCOPED_TRACE(set.name);
    int mismatches = 0;
    for (const Combination& c : EveryCombination(set.values)) {
      const double value =
          CombinationValue(c.topology, std::span<const float>(c.parts.data(), c.count));
      if (std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(c.value)) continue;
      if (++mismatches <= kReportedMismatches) {
        ADD_FAILURE() << Describe(c) << " but CombinationValue gives " << testing::Describe(value);
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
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

// Finds combinations that come before `answer`, reporting the first few
// (the request and the answer are in the trace).
class Challenger {
 public:
  Challenger(const std::vector<float>& values, float request, const Combination& answer)
      : values_(values), request_(request), answer_(answer) {}

  void Try(Topology topology, int count, const std::array<float, 3>& parts) {
    const Combination c = Arranged(topology, count, parts);
    if (!Precedes(c, answer_, request_)) return;
    if (++beaten_ <= kReportedMismatches) ADD_FAILURE() << "beaten by " << Describe(c);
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
  // request, found by bisection since a value never falls as a part grows.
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
        if (Arranged(topology, 3, parts).value < request_) {
          low = middle + 1;
        } else {
          high = middle;
        }
      }
      for (std::size_t at = low >= 2 ? low - 2 : 0; at <= low + 1 && at < values_.size(); ++at) {
        parts[free] = values_[at];
        Try(topology, 3, parts);
      }
    }
  }

  // The answer's parts moved by up to kNearbyShift places each, in every
  // topology of as many parts.
  void TryNearby() {
    std::array<long, 3> at{};
    for (int i = 0; i < answer_.count; ++i) {
      at[i] = std::lower_bound(values_.begin(), values_.end(), answer_.parts[i]) - values_.begin();
    }
    const long n = static_cast<long>(values_.size());
    const int span = 2 * kNearbyShift + 1;
    int shifts = 1;
    for (int i = 0; i < answer_.count; ++i) shifts *= span;
    for (int code = 0; code < shifts; ++code) {
      std::array<float, 3> parts{};
      bool inside = true;
      for (int i = 0, rest = code; i < answer_.count; ++i, rest /= span) {
        const long moved = at[i] + rest % span - kNearbyShift;
        inside = inside && moved >= 0 && moved < n;
        if (inside) parts[i] = values_[moved];
      }
      if (!inside) continue;
      for (Topology topology : kTopologies) {
        if (Takes(topology, answer_.count)) Try(topology, answer_.count, parts);
      }
    }
  }

 private:
  const std::vector<float>& values_;
  float request_;
  Combination answer_;
  int beaten_ = 0;
};

TEST(FindBestCombination, NothingBeatsTheAnswerOnE96) {
  const std::vector<float> values = E96InUse();
  ASSERT_EQ(values.front(), 1.0f);
  ASSERT_EQ(values.back(), 22.1e6f);
  const Parts parts(values);
  std::mt19937_64 random(kSeed + 1);
  for (int r = 0; r < kE96Requests; ++r) {
    // Up to three times the largest value and beyond.
    const float request = LogUniform(random, 0.2, 1e8);
    for (int mostParts = 2; mostParts <= 3; ++mostParts) {
      const Combination answer = BestCombination(parts, request, mostParts);
      SCOPED_TRACE(Describe(request) + " with at most " + std::to_string(mostParts) +
                   " parts: " + Describe(answer));
      ASSERT_TRUE(answer.count >= 1 && answer.count <= mostParts);
      ASSERT_TRUE(Takes(answer.topology, answer.count));
      for (int i = 0; i < answer.count; ++i) {
        EXPECT_TRUE(std::binary_search(values.begin(), values.end(), answer.parts[i]))
            << answer.parts[i] << " is no value of the series";
      }
      const Combination arranged = Arranged(answer.topology, answer.count, answer.parts);
      EXPECT_TRUE(Same(answer, arranged)) << "in formula order and valued: " << Describe(arranged);
      const double value = CombinationValue(
          answer.topology, std::span<const float>(answer.parts.data(), answer.count));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(answer.value), std::bit_cast<std::uint64_t>(value))
          << "CombinationValue gives " << testing::Describe(value);

      Challenger challenger(values, request, answer);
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

struct HandCase {
  const char* what;
  std::vector<float> values;
  float request;
  int mostParts;
  Topology topology;
  std::vector<float> parts;
  double value;
};

TEST(FindBestCombination, HandWorkedCases) {
  using enum Topology;
  const std::vector<float> e12 = DecadeSingles(testing::kE12, 1, 1);   // 10 to 82
  const std::vector<float> e12k = DecadeSingles(testing::kE12, 2, 3);  // 100 to 8.2 k
  const std::vector<float> e24 = DecadeSingles(testing::kE24, 2, 4);   // 100 to 91 k
  const std::vector<HandCase> cases{
      // Error 0 in two parts: 3 k + 2 k, 3.9 k + 1.1 k, 4.7 k + 300 and
      // 10 k ∥ 10 k. A series of two reaching 5 k has a part of at least
      // 2.5 k, and 2.7 k + 2.3 k is no pair, so 3 k is the smallest largest
      // part; a parallel pair lies below its parts, so its largest is 10 k.
      {"5 k from E24 in two parts", e24, 5000, 2, kSeries, {3000, 2000}, 5000},
      {"a value of the series stays single", e12k, 4700, 3, kSingle, {4700}, 4700},
      // As singles 1.1 + 1 is 2.10000002 and the request 2.0999999, while
      // 1 + (1.1 ∥ 10 M) comes to 2.09999988, nearer in singles; as the
      // decimals they stand for 1.1 + 1 is the request itself.
      {"the decimals the singles stand for",
       DecadeSingles(testing::kE24, 0, 6),
       2.1f,
       3,
       kSeries,
       {1.1f, 1.0f},
       2.1},
      // No combination lies below 10 ∥ 10 ∥ 10 = 3.33 (the next lowest is
      // 10 ∥ 10 ∥ 12 = 3.53), so it is the nearest to anything below it.
      {"below the smallest value", e12, 3, 3, kParallel, {10, 10, 10}, 10.0 / 3},
      // No combination exceeds 82 + 82 + 82 = 246.
      {"above three times the largest", e12, 1000, 3, kSeries, {82, 82, 82}, 246},
      // So far beyond that 1e30 - 246 and 1e30 - 82 round to the same
      // double: the exact errors still put the largest sum first.
      {"far beyond every combination", e12, 1e30f, 3, kSeries, {82, 82, 82}, 246},
      // 30 alone and 10 + 10 = 20 are both 5 away, nothing nearer (10 + 30 =
      // 40, 30 ∥ 30 = 15): one part beats a smaller largest part and value.
      {"fewer parts win a tie", {10, 30}, 25, 2, kSingle, {30}, 30},
      // 30 + 10 and 20 + 20 are both 40; 30 alone is 10 away.
      {"the smaller largest part wins", {10, 20, 30}, 40, 2, kSeries, {20, 20}, 40},
      // 100 + 10 + 10 = 120 and 100 + (30 ∥ 30) = 115 are both 2.5 away,
      // with three parts and 100 the largest; nothing is nearer (100 + 10 =
      // 110, 100 + (30 ∥ 100) = 123.1). The smaller value beats the earlier
      // topology.
      {"the smaller value wins", {10, 30, 100}, 117.5f, 3, kSeriesParallel, {100, 30, 30}, 115},
      // 20 + 5 + 5 and 20 + (20 ∥ 20) are both 30 with 20 the largest; no
      // one or two parts make 30 (20 + 5 = 25, 20 + 20 = 40).
      {"the earlier topology wins", {5, 20}, 30, 3, kSeries, {20, 5, 5}, 30},
      // 15 in three parts with 10 the largest: 10 + 4 + 1, 10 + 3 + 2 and
      // 10 + (10 ∥ 10); two parts reach 14 or 20 at best. Of the series,
      // 10 + 3 + 2 has the smaller second part.
      {"the parts in formula order decide", {1, 2, 3, 4, 10}, 15, 3, kSeries, {10, 3, 2}, 15},
      // 10 and 20 are both 5 away: the smaller largest part.
      {"the lower of two singles", {10, 20}, 15, 1, kSingle, {10}, 10},
  };
  for (const HandCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Combination answer = BestCombination(Parts(c.values), c.request, c.mostParts);
    EXPECT_EQ(answer.topology, c.topology) << Describe(answer);
    ASSERT_EQ(answer.count, static_cast<int>(c.parts.size())) << Describe(answer);
    EXPECT_TRUE(std::equal(c.parts.begin(), c.parts.end(), answer.parts.begin()))
        << Describe(answer);
    EXPECT_DOUBLE_EQ(answer.value, c.value);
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
