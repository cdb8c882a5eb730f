// The series table against the series as they are written out here by
// hand: every row's name, file, record length, partseek's series and
// bounds, rule and tolerance, in order; partseek's lookups of its own
// series reading the same rows; and the nearest rule both searches use.
#include "lookup/series_table.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "lookup/nearest_rule.hpp"
#include "lookup/series_file.hpp"
#include "lookup/standard_value_search.hpp"

namespace partseek {
namespace {

struct Row {
  const char* name;
  const char* file;
  int recordLength;
  std::optional<SeriesKind> program;
  const char* lower;  // the bounds as decimal texts, for partseek's series
  const char* upper;
  SeriesRule rule;
  double tolerancePercent;
};

constexpr SeriesRule kNearest = SeriesRule::kNearest;

const Row kRows[] = {
    {"E3", "E3.DAT", 8, std::nullopt, nullptr, nullptr, kNearest, 20},
    {"E6", "E6.DAT", 8, std::nullopt, nullptr, nullptr, kNearest, 20},
    {"E12", "E12.DAT", 8, std::nullopt, nullptr, nullptr, kNearest, 10},
    {"E24", "E24.DAT", 8, std::nullopt, nullptr, nullptr, kNearest, 5},
    {"E48", "E48.DAT", 8, std::nullopt, nullptr, nullptr, kNearest, 2},
    {"E96", "E96.DAT", 8, std::nullopt, nullptr, nullptr, kNearest, 1},
    {"E192", "E192.DAT", 8, std::nullopt, nullptr, nullptr, kNearest, 0.5},
    {"1%", "1RESARY.DAT", 8, SeriesKind::kOnePercentResistor, "1", "22100000", kNearest, 1},
    {"5%", "5RESARY.DAT", 8, SeriesKind::kFivePercentResistor, "2.7", "22000000", kNearest, 5},
    {"10%", "10RESARY.DAT", 8, SeriesKind::kTenPercentResistor, "2.7", "22000000", kNearest, 10},
    {"pot", "POTARRAY.DAT", 8, SeriesKind::kPotentiometer, "10", "2000000", SeriesRule::kNextHigher,
     20},
    {"cap", "CAPTRARY.DAT", 12, SeriesKind::kCapacitor, "5e-12", "0.01", kNearest, 10},
};

float Single(const char* text) { return std::strtof(text, nullptr); }

TEST(SeriesTable, HoldsEverySeriesInOrder) {
  const std::span<const SeriesFacts> table = AllSeriesFacts();
  ASSERT_EQ(table.size(), std::size(kRows));
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Row& row = kRows[i];
    const SeriesFacts& facts = table[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(facts.name, row.name);
    EXPECT_STREQ(facts.fileName, row.file);
    EXPECT_EQ(facts.recordLength, row.recordLength);
    EXPECT_EQ(facts.program, row.program);
    EXPECT_EQ(facts.rule, row.rule);
    EXPECT_EQ(facts.tolerancePercent, row.tolerancePercent);
    if (row.lower == nullptr) {
      EXPECT_FALSE(facts.bounds.has_value());
      continue;
    }
    ASSERT_TRUE(facts.bounds.has_value());
    EXPECT_EQ(facts.bounds->lower, Single(row.lower));
    EXPECT_EQ(facts.bounds->upper, Single(row.upper));
  }
}

// partseek reads its own series' file, record length and bounds from their
// rows.
TEST(SeriesTable, PartseeksLookupsReadTheRowOfTheSeries) {
  for (const Row& row : kRows) {
    if (!row.program) continue;
    SCOPED_TRACE(row.name);
    const SeriesFacts& facts = SeriesFactsOf(*row.program);
    EXPECT_EQ(facts.name, row.name);
    EXPECT_EQ(&facts, &AllSeriesFacts()[static_cast<std::size_t>(&row - kRows)]);
    EXPECT_STREQ(SeriesFileName(*row.program), row.file);
    EXPECT_EQ(SeriesRecordLength(*row.program), row.recordLength);
    EXPECT_EQ(BoundsOf(*row.program).lower, Single(row.lower));
    EXPECT_EQ(BoundsOf(*row.program).upper, Single(row.upper));
  }
}

TEST(NearerOf, TiesGoToTheLowerAndDistancesAreSingles) {
  struct Case {
    float below;
    float above;
    float request;
    float expected;
  };
  const Case cases[] = {
      {1.0f, 3.0f, 2.0f, 1.0f},
      {1.0f, 3.0f, 2.5f, 3.0f},
      {1.0f, 3.0f, 1.5f, 1.0f},
      {1.0f, 3.0f, 3.0f, 3.0f},
      {1.0f, 3.0f, 1.0f, 1.0f},
      // Exactly, 2^25 + 4 lies 2^24 above 2^24 + 4 and 3 lies 2^24 + 1
      // below it; rounded to a single, both distances are 2^24: a tie.
      {3.0f, 33554436.0f, 16777220.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.request));
    EXPECT_EQ(NearerOf(c.below, c.above, c.request), c.expected);
  }
}

}  // namespace
}  // namespace partseek
