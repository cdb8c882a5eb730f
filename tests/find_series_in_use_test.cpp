// partseek-find's series in use: the range of each kind of series, the
// standard value and the neighbours of a request placed where its answer
// is, and the values combinations and dividers are made of; on small
// fixtures and on the built series files, every answer worked out by hand
// from the readable tables. Then the series answered by default.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "find/series_answer.hpp"
#include "find/series_catalogue.hpp"
#include "lookup/loaded_series.hpp"
#include "tests/built_series_directory.hpp"

namespace partseek::find {
namespace {

using testing::kSeriesDirectory;

constexpr Quantity kResistance = Quantity::kResistance;
constexpr Quantity kCapacitance = Quantity::kCapacitance;

struct Expected {
  float request;
  float standard;
  std::optional<float> below;
  std::optional<float> above;
  bool inRange;
};

// A request answered by a single value, with that value on both sides.
Expected Alone(float request, float value, bool inRange) {
  return {request, value, value, value, inRange};
}

void ExpectAnswers(const SeriesInUse& series, const std::vector<Expected>& cases) {
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.request);
    const SeriesInUse::Answer answer = series.AnswerRequest(c.request);
    EXPECT_EQ(answer.standard, c.standard);
    EXPECT_EQ(answer.below, c.below);
    EXPECT_EQ(answer.above, c.above);
    EXPECT_EQ(answer.inRange, c.inRange);
  }
}

// --- Fixtures

// An IEC series answers resistances from its values of 1 mohm to 1 Tohm:
// the values outside are neither answers nor neighbours, and a request
// beyond the range is placed at its first or last value.
TEST(FindSeriesInUseFixture, IecResistancesWithinTheirRange) {
  const std::vector<float> values{1e-4f, 0.5f, 100.0f, 120.0f, 150.0f, 3e7f, 2e12f};
  const SeriesInUse series(*FindSeries("E12"), kResistance, values);
  EXPECT_EQ(series.lower(), 0.5f);
  EXPECT_EQ(series.upper(), 3e7f);
  EXPECT_EQ(std::vector<float>(series.valuesInRange().begin(), series.valuesInRange().end()),
            (std::vector<float>{0.5f, 100.0f, 120.0f, 150.0f, 3e7f}));
  // Parts run from 1 ohm to 22.1 Mohm only.
  EXPECT_EQ(std::vector<float>(series.partValues().begin(), series.partValues().end()),
            (std::vector<float>{100.0f, 120.0f, 150.0f}));
  ExpectAnswers(series, {
                            {110.0f, 100.0f, 100.0f, 120.0f, true},  // a tie: the lower
                            {111.0f, 120.0f, 100.0f, 120.0f, true},
                            Alone(100.0f, 100.0f, true),
                            Alone(0.5f, 0.5f, true),
                            Alone(3e7f, 3e7f, true),
                            Alone(1e-4f, 0.5f, false),
                            Alone(0.4f, 0.5f, false),
                            Alone(5e7f, 3e7f, false),
                            Alone(2e12f, 3e7f, false),
                        });
}

TEST(FindSeriesInUseFixture, IecCapacitancesWithinTheirRange) {
  const std::vector<float> values{1e-14f, 4.7e-9f, 1.0f, 100.0f};
  const SeriesInUse series(*FindSeries("E6"), kCapacitance, values);
  EXPECT_EQ(series.lower(), 4.7e-9f);
  EXPECT_EQ(series.upper(), 1.0f);
  ExpectAnswers(series, {
                            Alone(2.0f, 1.0f, false),
                            Alone(1e-9f, 4.7e-9f, false),
                            Alone(1e-14f, 4.7e-9f, false),
                            {0.6f, 1.0f, 4.7e-9f, 1.0f, true},
                        });
}

// partseek's own series place a request beyond a bound at the bound, and
// take the neighbours from the whole file, values below the bound
// included; a file that stops short of a bound leaves no neighbour there.
TEST(FindSeriesInUseFixture, ProgramSeriesNeighboursFromTheWholeFile) {
  const std::vector<float> fives{1.0f, 2.0f, 2.6f, 3.0f, 22e6f};
  const SeriesInUse five(*FindSeries("5%"), kResistance, fives);
  EXPECT_EQ(five.lower(), 2.7f);
  EXPECT_EQ(five.upper(), 22e6f);
  EXPECT_EQ(std::vector<float>(five.partValues().begin(), five.partValues().end()),
            (std::vector<float>{3.0f, 22e6f}));
  ExpectAnswers(five, {
                          {1.0f, 2.7f, 2.6f, 3.0f, false},
                          {2.7f, 2.7f, 2.6f, 3.0f, true},
                          {2.9f, 3.0f, 2.6f, 3.0f, true},
                          Alone(3e7f, 22e6f, false),
                      });
  const std::vector<float> cutShort{3.0f, 1e6f};
  const SeriesInUse cut(*FindSeries("5%"), kResistance, cutShort);
  ExpectAnswers(cut, {
                         {1.0f, 2.7f, std::nullopt, 3.0f, false},
                         {3e7f, 22e6f, 1e6f, std::nullopt, false},
                     });
}

// --- The built series files

struct Case {
  const char* series;
  Quantity quantity;
  Expected expected;
};

const Case kCases[] = {
    // cap's lower bound, 5 pF, lies between 4.7 pF and 5.6 pF.
    {"cap", kCapacitance, {4.7e-12f, 5e-12f, 4.7e-12f, 5.6e-12f, false}},
    {"cap", kCapacitance, {1.5e-12f, 5e-12f, 4.7e-12f, 5.6e-12f, false}},
    {"cap", kCapacitance, {1e-15f, 5e-12f, 4.7e-12f, 5.6e-12f, false}},
    {"cap", kCapacitance, {5e-12f, 5e-12f, 4.7e-12f, 5.6e-12f, true}},
    {"cap", kCapacitance, {4e-9f, 3.9e-9f, 3.9e-9f, 4.7e-9f, true}},
    {"cap", kCapacitance, Alone(4.7e-9f, 4.7e-9f, true)},
    {"cap", kCapacitance, Alone(0.01f, 0.01f, true)},
    {"cap", kCapacitance, Alone(1.0f, 0.01f, false)},
    // The 5% and 10% files begin at 1 ohm, their bound at 2.7 ohms.
    {"5%", kResistance, Alone(1.0f, 2.7f, false)},
    {"5%", kResistance, Alone(2.7f, 2.7f, true)},
    {"5%", kResistance, Alone(4700.0f, 4700.0f, true)},
    {"5%", kResistance, {4800.0f, 4700.0f, 4700.0f, 5100.0f, true}},
    {"5%", kResistance, Alone(3e7f, 22e6f, false)},
    {"10%", kResistance, Alone(2.2f, 2.7f, false)},
    {"10%", kResistance, {5000.0f, 4700.0f, 4700.0f, 5600.0f, true}},
    {"10%", kResistance, Alone(1e8f, 22e6f, false)},
    {"1%", kResistance, Alone(0.5f, 1.0f, false)},
    {"1%", kResistance, {4700.0f, 4750.0f, 4640.0f, 4750.0f, true}},
    {"1%", kResistance, Alone(22.1e6f, 22.1e6f, true)},
    {"1%", kResistance, Alone(1e9f, 22.1e6f, false)},
    // The next-higher rule: above is the answer.
    {"pot", kResistance, {100.0f, 200.0f, 100.0f, 200.0f, true}},
    {"pot", kResistance, {99.0f, 100.0f, 50.0f, 100.0f, true}},
    {"pot", kResistance, {150.0f, 200.0f, 100.0f, 200.0f, true}},
    {"pot", kResistance, {1.5e6f, 2e6f, 1e6f, 2e6f, true}},
    {"pot", kResistance, Alone(10.0f, 10.0f, true)},
    {"pot", kResistance, Alone(5.0f, 10.0f, false)},
    {"pot", kResistance, Alone(2e6f, 2e6f, true)},
    {"pot", kResistance, Alone(3e6f, 2e6f, false)},
    // The IEC series at both ends of both quantities, and between.
    {"E96", kResistance, Alone(1e-4f, 1e-3f, false)},
    {"E96", kResistance, Alone(1e-3f, 1e-3f, true)},
    {"E96", kResistance, {4700.0f, 4750.0f, 4640.0f, 4750.0f, true}},
    {"E96", kResistance, {9.9e11f, 1e12f, 9.76e11f, 1e12f, true}},
    {"E96", kResistance, Alone(1e12f, 1e12f, true)},
    {"E96", kResistance, Alone(1e13f, 1e12f, false)},
    {"E96", kCapacitance, Alone(1e-14f, 1e-13f, false)},
    {"E96", kCapacitance, Alone(1e-13f, 1e-13f, true)},
    {"E96", kCapacitance, Alone(1.0f, 1.0f, true)},
    {"E96", kCapacitance, Alone(2.0f, 1.0f, false)},
    {"E3", kResistance, {3e11f, 2.2e11f, 2.2e11f, 4.7e11f, true}},
    {"E3", kResistance, Alone(1e13f, 1e12f, false)},
    {"E6", kCapacitance, {0.25e-12f, 0.22e-12f, 0.22e-12f, 0.33e-12f, true}},
    {"E12", kCapacitance, {1.3e-9f, 1.2e-9f, 1.2e-9f, 1.5e-9f, true}},
    {"E24", kResistance, Alone(1.1e-3f, 1.1e-3f, true)},
    {"E48", kResistance, Alone(1e-5f, 1e-3f, false)},
    {"E192", kCapacitance, Alone(0.5e-13f, 1e-13f, false)},
    {"E192", kCapacitance, Alone(5.0f, 1.0f, false)},
};

std::vector<float> FileValues(const SeriesEntry& entry) {
  return LoadSeries(kSeriesDirectory, entry.fileName, entry.recordLength);
}

TEST(FindSeriesInUseFiles, NeighboursAgreeWithTheAnswer) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.series) +
                 (c.quantity == kCapacitance ? " capacitance" : " resistance"));
    const SeriesEntry& entry = *FindSeries(c.series);
    const std::vector<float> values = FileValues(entry);
    ExpectAnswers(SeriesInUse(entry, c.quantity, values), {c.expected});
  }
}

// The ends the readable answers name: partseek's bounds, and for the IEC
// series 1 mohm to 1 Tohm and 0.1 pF to 1 F, which their files hold.
TEST(FindSeriesInUseFiles, RangesOfEveryKind) {
  struct Row {
    const char* series;
    Quantity quantity;
    float lower;
    float upper;
  };
  const Row rows[] = {
      {"E3", kResistance, 1e-3f, 1e12f},    {"E3", kCapacitance, 1e-13f, 1.0f},
      {"E192", kResistance, 1e-3f, 1e12f},  {"E192", kCapacitance, 1e-13f, 1.0f},
      {"1%", kResistance, 1.0f, 22.1e6f},   {"5%", kResistance, 2.7f, 22e6f},
      {"10%", kResistance, 2.7f, 22e6f},    {"pot", kResistance, 10.0f, 2e6f},
      {"cap", kCapacitance, 5e-12f, 0.01f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.series);
    const SeriesEntry& entry = *FindSeries(row.series);
    const std::vector<float> values = FileValues(entry);
    const SeriesInUse series(entry, row.quantity, values);
    EXPECT_EQ(series.lower(), row.lower);
    EXPECT_EQ(series.upper(), row.upper);
  }
}

// Combinations and dividers are made of the resistors from 1 ohm to 22.1
// Mohm (from 2.7 ohms for 5% and 10%), whatever range the series answers.
TEST(FindSeriesInUseFiles, PartsFromOneOhmTo22Megohms) {
  struct Row {
    const char* series;
    float first;
    float last;
    std::size_t count;  // worked out from the tables
  };
  const Row rows[] = {
      // Seven decades of 96, then 10 M to 22.1 M: the 34 mantissas to 221.
      {"E96", 1.0f, 22.1e6f, 7 * 96 + 34},
      {"1%", 1.0f, 22.1e6f, 7 * 96 + 34},
      // Seven decades of 3, then 10 M and 22 M.
      {"E3", 1.0f, 22e6f, 7 * 3 + 2},
      // Seven decades of 24 and 10 M to 22 M (9 values), less the ten
      // values from 1.0 to 2.4 ohms for 5%.
      {"E24", 1.0f, 22e6f, 7 * 24 + 9},
      {"5%", 2.7f, 22e6f, 7 * 24 + 9 - 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.series);
    const SeriesEntry& entry = *FindSeries(row.series);
    const std::vector<float> values = FileValues(entry);
    const SeriesInUse series(entry, kResistance, values);
    const std::span<const float> parts = series.partValues();
    ASSERT_EQ(parts.size(), row.count);
    EXPECT_EQ(parts.front(), row.first);
    EXPECT_EQ(parts.back(), row.last);
  }
}

// --- Defaults

std::vector<std::string_view> Names(std::span<const SeriesEntry* const> series) {
  std::vector<std::string_view> names;
  for (const SeriesEntry* entry : series) names.push_back(entry->name);
  return names;
}

TEST(FindDefaultSeries, ResistancesFromE96E24E12CapacitancesFromE12E6) {
  EXPECT_EQ(Names(DefaultSeries(kResistance)),
            (std::vector<std::string_view>{"E96", "E24", "E12"}));
  EXPECT_EQ(Names(DefaultSeries(kCapacitance)), (std::vector<std::string_view>{"E12", "E6"}));
  for (const SeriesEntry* entry : DefaultSeries(kCapacitance)) {
    EXPECT_TRUE(Holds(*entry, kCapacitance)) << entry->name;
  }
  // partseek's capacitor series stays available by name.
  ASSERT_NE(FindSeries("cap"), nullptr);
  EXPECT_TRUE(Holds(*FindSeries("cap"), kCapacitance));
}

}  // namespace
}  // namespace partseek::find
