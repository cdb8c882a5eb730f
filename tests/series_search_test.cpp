// The searches on a series in memory, case by case: the nearest rule with
// its tie and its ends, the values at or below and at or above, a NaN
// request, and StandardValueIn where the program's scan runs out of record
// numbers. The differential test compares them with the program's search
// and with linear scans at large.
#include "lookup/series_search.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "console/run_time_failure.hpp"
#include "tests/failure_number.hpp"

namespace partseek {
namespace {

using testing::FailureOf;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

const std::vector<float> kPair = {100, 120};

TEST(PlaceInNearest, TieToTheLowerAndTheEnds) {
  struct Row {
    float request;
    float expected;
  };
  const Row rows[] = {
      {110, 100},  // midway
      {std::nextafter(110.0f, 0.0f), 100},
      {std::nextafter(110.0f, kInfinity), 120},
      {100, 100},
      {120, 120},
      {101, 100},
      {119, 120},
      {50, 100},  // below the first
      {0, 100},
      {-1, 100},
      {-kInfinity, 100},
      {500, 120},  // above the last
      {kInfinity, 120},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.request);
    EXPECT_EQ(Bits(PlaceIn(kPair, row.request).nearest), Bits(row.expected));
  }
  const std::vector<float> one = {47};
  for (float request : {1.0f, 47.0f, 1e30f}) EXPECT_EQ(PlaceIn(one, request).nearest, 47.0f);
}

// With R = 2^24, R - 1.5 rounds to the single 16777214, which is exactly
// 2^25 - 2 - R: a tie in singles, though the upper value is nearer in exact
// terms, and so the lower value.
TEST(PlaceInNearest, DistancesAreComparedAsSingles) {
  const std::vector<float> values = {1.5f, 33554430.0f};
  EXPECT_EQ(PlaceIn(values, 16777216.0f).nearest, 1.5f);
  const std::vector<float> nearer = {1.5f, 33554428.0f};
  EXPECT_EQ(PlaceIn(nearer, 16777216.0f).nearest, 33554428.0f);
}

TEST(PlaceInNeighbours, OnAPair) {
  struct Row {
    float request;
    std::optional<float> atOrBelow;
    std::optional<float> atOrAbove;
  };
  const Row rows[] = {
      {99, std::nullopt, 100},
      {std::nextafter(100.0f, 0.0f), std::nullopt, 100},
      {100, 100, 100},
      {std::nextafter(100.0f, kInfinity), 100, 120},
      {110, 100, 120},
      {120, 120, 120},
      {std::nextafter(120.0f, kInfinity), 120, std::nullopt},
      {-kInfinity, std::nullopt, 100},
      {kInfinity, 120, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.request);
    EXPECT_EQ(PlaceIn(kPair, row.request).atOrBelow, row.atOrBelow);
    EXPECT_EQ(PlaceIn(kPair, row.request).atOrAbove, row.atOrAbove);
  }
}

TEST(SeriesSearchIn, ANaNRequestFindsNoValue) {
  EXPECT_TRUE(std::isnan(PlaceIn(kPair, kNaN).nearest));
  EXPECT_EQ(PlaceIn(kPair, kNaN).atOrBelow, std::nullopt);
  EXPECT_EQ(PlaceIn(kPair, kNaN).atOrAbove, std::nullopt);
  // The program's scan passes every value, none being above a NaN, and
  // reads past the end.
  EXPECT_EQ(FailureOf([] { StandardValueIn(SeriesKind::kOnePercentResistor, kPair, kNaN); }),
            kPathFileAccessError);
}

// The program's scan counts records with a single, which counts exactly
// up to 2^24 only, and it fails before record 2^24: a value above the
// request from record 2^24 on is never reached. The values are 2^24
// consecutive singles from 1, which the 1% bounds (1 and 22.1 M) take.
TEST(StandardValueIn, OnlyTheRecordsTheProgramsScanCanCount) {
  constexpr std::size_t kRecords = 16777216;
  std::vector<float> values;
  values.reserve(kRecords);
  for (float value = 1.0f; values.size() < kRecords; value = std::nextafter(value, kInfinity)) {
    values.push_back(value);
  }
  const SeriesKind series = SeriesKind::kOnePercentResistor;
  // Record 2^24 - 1 is the last one read; above record 2^24 - 2 it is the
  // value above.
  const float lastRead = values[kRecords - 2];
  const float beforeIt = values[kRecords - 3];
  float result = 0;
  EXPECT_EQ(FailureOf([&] { result = StandardValueIn(series, values, beforeIt); }), 0);
  EXPECT_EQ(Bits(result), Bits(beforeIt));
  EXPECT_EQ(FailureOf([&] { StandardValueIn(series, values, lastRead); }), kPathFileAccessError);
}

}  // namespace
}  // namespace partseek
