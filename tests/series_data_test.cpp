// The program's five series files the build generates: whole records,
// ascending values in the single range that bracket the search bounds,
// exactly the standard tables (expected values built here from integer
// mantissas and powers of ten, independently of the generator), zero
// padding in the capacitor records; and the whole search on these files
// against a plain linear-scan reference over many requests per series.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/run_time_failure.hpp"
#include "lookup/series_directory.hpp"
#include "lookup/standard_value_search.hpp"
#include "tests/built_series_directory.hpp"
#include "tests/series_tables.hpp"

namespace partseek {
namespace {

namespace fs = std::filesystem;
using testing::DecadeTexts;
using testing::Describe;
using testing::Doubles;
using testing::FactsOf;
using testing::FileBytes;
using testing::kE12;
using testing::kE24;
using testing::kE96;
using testing::kSeriesDirectory;
using testing::RecordValues;
constexpr std::uint64_t kDefaultSeed = 0x5e41'e5da'7a00'0001;
constexpr int kRandomRequests = 20000;
constexpr int kReportedMismatches = 5;

constexpr const char* kPotentiometerValues[] = {
    "10",     "20",     "50",     "100",     "200",     "500",   "1000",
    "2000",   "5000",   "10000",  "20000",   "25000",   "50000", "100000",
    "200000", "250000", "500000", "1000000", "2000000",
};

enum class Rule { kNearest, kNextHigher };

// A series' file and bounds, its rule and its values.
struct Series : testing::SeriesFileFacts {
  Rule rule;
  std::vector<std::string> expected;  // decimal texts of the values
};

const std::vector<Series>& AllSeries() {
  static const std::vector<Series> series = {
      {FactsOf(SeriesKind::kOnePercentResistor), Rule::kNearest, DecadeTexts(kE96, 3, 0, 7, 221)},
      {FactsOf(SeriesKind::kFivePercentResistor), Rule::kNearest, DecadeTexts(kE24, 2, 0, 7, 22)},
      {FactsOf(SeriesKind::kTenPercentResistor), Rule::kNearest, DecadeTexts(kE12, 2, 0, 7, 22)},
      {FactsOf(SeriesKind::kPotentiometer), Rule::kNextHigher,
       std::vector<std::string>(std::begin(kPotentiometerValues), std::end(kPotentiometerValues))},
      // 1 pF is 10e-13 and 10 mF is 10e-3 with two-digit mantissas.
      {FactsOf(SeriesKind::kCapacitor), Rule::kNearest, DecadeTexts(kE12, 2, -12, -2, 10)},
  };
  return series;
}

std::string Bytes(const Series& series) { return FileBytes(kSeriesDirectory / series.file); }

std::vector<double> FileValues(const Series& series) {
  return RecordValues(Bytes(series), series.recordLength);
}

float Single(const char* text) { return std::strtof(text, nullptr); }

TEST(SeriesData, EveryFileHoldsWholeRecords) {
  for (const Series& series : AllSeries()) {
    SCOPED_TRACE(series.file);
    const std::uintmax_t size = fs::file_size(kSeriesDirectory / series.file);
    EXPECT_GT(size, 0u);
    EXPECT_EQ(size % static_cast<std::uintmax_t>(series.recordLength), 0u) << "size " << size;
  }
}

TEST(SeriesData, ValuesAscendArePositiveAndFitASingle) {
  for (const Series& series : AllSeries()) {
    SCOPED_TRACE(series.file);
    const std::vector<double> values = FileValues(series);
    ASSERT_FALSE(values.empty());
    for (std::size_t i = 0; i < values.size(); ++i) {
      SCOPED_TRACE("record " + std::to_string(i + 1) + ": " + Describe(values[i]));
      EXPECT_TRUE(std::isfinite(values[i]));
      EXPECT_GT(values[i], 0.0);
      EXPECT_TRUE(std::isfinite(static_cast<float>(values[i])));
      EXPECT_GT(static_cast<float>(values[i]), 0.0f);
      if (i > 0) {
        EXPECT_LT(values[i - 1], values[i]);
        // The search sees singles: neighbours must stay apart after rounding.
        EXPECT_LT(static_cast<float>(values[i - 1]), static_cast<float>(values[i]));
      }
    }
  }
}

// The search needs a record at or below its lower bound (nearest rule) and
// one at or above its upper bound, compared as singles.
TEST(SeriesData, FirstAndLastRecordsBracketTheBounds) {
  for (const Series& series : AllSeries()) {
    SCOPED_TRACE(series.file);
    const std::vector<double> values = FileValues(series);
    ASSERT_FALSE(values.empty());
    if (series.rule == Rule::kNearest) {
      EXPECT_LE(static_cast<float>(values.front()), Single(series.lower));
    }
    EXPECT_GE(static_cast<float>(values.back()), Single(series.upper));
  }
}

TEST(SeriesData, FilesHoldExactlyTheStandardTables) {
  for (const Series& series : AllSeries()) {
    SCOPED_TRACE(series.file);
    const std::vector<double> actual = FileValues(series);
    const std::vector<double> expected = Doubles(series.expected);
    EXPECT_EQ(actual.size(), expected.size());
    int wrong = 0;
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
      if (std::bit_cast<std::uint64_t>(actual[i]) == std::bit_cast<std::uint64_t>(expected[i])) {
        continue;
      }
      if (++wrong <= kReportedMismatches) {
        ADD_FAILURE() << "record " << i + 1 << " holds " << Describe(actual[i]) << ", expected "
                      << series.expected[i] << " = " << Describe(expected[i]);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(SeriesData, CapacitorRecordsEndInFourZeroBytes) {
  const Series& capacitors = AllSeries().back();
  ASSERT_EQ(capacitors.kind, SeriesKind::kCapacitor);
  const std::string bytes = Bytes(capacitors);
  ASSERT_FALSE(bytes.empty());
  for (std::size_t at = 0; at + 12 <= bytes.size(); at += 12) {
    EXPECT_EQ(bytes.substr(at + 8, 4), std::string(4, '\0')) << "record " << at / 12 + 1;
  }
}

// The program finds the files where the build puts them, from the test
// binary in the same bin directory as the program.
TEST(SeriesData, SeriesDirectoryIsWhereTheBuildWritesTheFiles) {
  const fs::path found = SeriesDirectory();
  EXPECT_TRUE(found.is_absolute()) << found;
  ASSERT_TRUE(fs::exists(found)) << found;
  EXPECT_TRUE(fs::equivalent(found, kSeriesDirectory)) << found << " vs " << kSeriesDirectory;
}

// The search as plainly as it can be put: bounds first, then the first
// value strictly above the request by linear scan, then the rule. The
// distances are taken in double, where the difference of two nearby singles
// is exact, and rounded to single once.
float ReferenceStandardValue(const Series& series, const std::vector<float>& values, float r) {
  const float lower = Single(series.lower);
  const float upper = Single(series.upper);
  if (r >= upper) return upper;
  if (r <= lower) return lower;
  std::size_t k = 0;
  while (k < values.size() && !(values[k] > r)) ++k;
  if (k == values.size()) throw std::logic_error("no value above the request");
  const float above = values[k];
  if (series.rule == Rule::kNextHigher) return above;
  if (k == 0) throw std::logic_error("no value below the request");
  const float below = values[k - 1];
  const auto distanceAbove = static_cast<float>(static_cast<double>(above) - r);
  const auto distanceBelow = static_cast<float>(static_cast<double>(r) - below);
  return distanceAbove < distanceBelow ? above : below;
}

// PARTSEEK_SEED (decimal or 0x hexadecimal) replays another random run.
std::uint64_t Seed() {
  const char* text = std::getenv("PARTSEEK_SEED");
  return text != nullptr ? std::strtoull(text, nullptr, 0) : kDefaultSeed;
}

// Every value, the singles one step either side of it, the midpoints of
// neighbours and the singles around them, the bounds and their neighbours,
// and random singles spread by bit pattern between the bounds.
std::vector<float> Requests(const Series& series, const std::vector<float>& values,
                            std::uint64_t seed) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  std::vector<float> requests;
  const auto withNeighbours = [&](float value) {
    requests.push_back(std::nextafter(value, 0.0f));
    requests.push_back(value);
    requests.push_back(std::nextafter(value, kInfinity));
  };
  for (std::size_t i = 0; i < values.size(); ++i) {
    withNeighbours(values[i]);
    if (i > 0) {
      withNeighbours(static_cast<float>((static_cast<double>(values[i - 1]) + values[i]) / 2));
    }
  }
  const float lower = Single(series.lower);
  const float upper = Single(series.upper);
  withNeighbours(lower);
  withNeighbours(upper);
  std::mt19937_64 random(seed ^ static_cast<std::uint64_t>(series.kind));
  std::uniform_int_distribution<std::uint32_t> pattern(std::bit_cast<std::uint32_t>(lower),
                                                       std::bit_cast<std::uint32_t>(upper));
  for (int i = 0; i < kRandomRequests; ++i)
    requests.push_back(std::bit_cast<float>(pattern(random)));
  return requests;
}

TEST(SeriesData, SearchMatchesTheReferenceOnTheGeneratedFiles) {
  const std::uint64_t seed = Seed();
  std::ostringstream seedText;
  seedText << "seed 0x" << std::hex << seed << " (set PARTSEEK_SEED to replay)";
  SCOPED_TRACE(seedText.str());
  for (const Series& series : AllSeries()) {
    SCOPED_TRACE(series.file);
    std::vector<float> values;
    for (double value : FileValues(series)) values.push_back(static_cast<float>(value));
    ASSERT_FALSE(values.empty());
    int compared = 0;
    int wrong = 0;
    for (float request : Requests(series, values, seed)) {
      if (!(request > 0)) continue;  // parameter entry never hands on one
      const float expected = ReferenceStandardValue(series, values, request);
      float actual = std::numeric_limits<float>::quiet_NaN();
      int failure = 0;
      try {
        actual = StandardValue(series.kind, request, kSeriesDirectory);
      } catch (const RunTimeFailure& caught) {
        failure = caught.number();
      }
      ++compared;
      if (failure == 0 &&
          std::bit_cast<std::uint32_t>(actual) == std::bit_cast<std::uint32_t>(expected)) {
        continue;
      }
      if (++wrong <= kReportedMismatches) {
        ADD_FAILURE() << std::setprecision(9) << "request " << request << " (0x" << std::hex
                      << std::bit_cast<std::uint32_t>(request) << std::dec << "): expected "
                      << expected << ", got " << actual << " failure " << failure;
      }
    }
    EXPECT_GT(compared, kRandomRequests);
    EXPECT_EQ(wrong, 0) << "of " << compared << " requests";
  }
}

}  // namespace
}  // namespace partseek
