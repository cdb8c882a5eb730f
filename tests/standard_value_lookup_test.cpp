// FindStandardValue on RunState: nothing at all once the user has asked for
// the main menu, otherwise the search of the series on the installed files,
// from the request field of the series into its result field and no other.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include "app/screens.hpp"
#include "console/run_time_failure.hpp"
#include "lookup/standard_value_search.hpp"
#include "tests/built_series_directory.hpp"
#include "tests/failure_number.hpp"
#include "tests/series_fixtures.hpp"

namespace partseek {
namespace {

using testing::FailureOf;
using testing::kAllSeries;
using testing::kSeriesDirectory;

// Requests that give different results in every series, and result fields
// holding values no search gives.
RunState Prepared(std::string returnFlag) {
  return RunState{
      .selection = std::string(1, '3'),
      .menuCode = 3,
      .returnFlag = std::move(returnFlag),
      .requestedResistance = 4700,
      .standardResistance = -1,
      .requestedCapacitance = 4.7e-9f,
      .standardCapacitance = -2,
  };
}

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

void ExpectSameExceptResults(const RunState& actual, const RunState& before) {
  EXPECT_EQ(actual.selection, before.selection);
  EXPECT_EQ(actual.menuCode, before.menuCode);
  EXPECT_EQ(actual.returnFlag, before.returnFlag);
  EXPECT_EQ(Bits(actual.requestedResistance), Bits(before.requestedResistance));
  EXPECT_EQ(Bits(actual.requestedCapacitance), Bits(before.requestedCapacitance));
}

TEST(FindStandardValue, ReturnFlagLeavesTheStateAlone) {
  for (SeriesKind series : kAllSeries) {
    SCOPED_TRACE(static_cast<int>(series));
    RunState state = Prepared("TRUE");
    const RunState before = state;
    FindStandardValue(series, state);
    ExpectSameExceptResults(state, before);
    EXPECT_EQ(Bits(state.standardResistance), Bits(before.standardResistance));
    EXPECT_EQ(Bits(state.standardCapacitance), Bits(before.standardCapacitance));
  }
}

// A NaN request lies inside no bound and above no file value, so a search
// that reaches the file reads past its end and fails. With the flag set the
// same state passes: the file is never reached.
TEST(FindStandardValue, ReturnFlagKeepsTheSearchAwayFromTheFile) {
  for (SeriesKind series : kAllSeries) {
    SCOPED_TRACE(static_cast<int>(series));
    RunState state = Prepared("TRUE");
    state.requestedResistance = std::numeric_limits<float>::quiet_NaN();
    state.requestedCapacitance = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(FailureOf([&] { FindStandardValue(series, state); }), 0);
    state.returnFlag.clear();
    EXPECT_EQ(FailureOf([&] { FindStandardValue(series, state); }), kPathFileAccessError);
  }
}

// Only the exact text "TRUE" skips the search.
TEST(FindStandardValue, AnyOtherFlagSearches) {
  for (const char* flag : {"", "FALSE", "true", "True", "TRUE ", " TRUE", "TRUEX", "T"}) {
    SCOPED_TRACE(std::string("flag \"") + flag + "\"");
    RunState state = Prepared(flag);
    FindStandardValue(SeriesKind::kOnePercentResistor, state);
    EXPECT_EQ(Bits(state.standardResistance),
              Bits(StandardValue(SeriesKind::kOnePercentResistor, 4700, kSeriesDirectory)));
  }
}

TEST(FindStandardValue, CapacitorRequestFillsTheStandardCapacitanceOnly) {
  RunState state = Prepared("");
  const RunState before = state;
  FindStandardValue(SeriesKind::kCapacitor, state);
  ExpectSameExceptResults(state, before);
  EXPECT_EQ(
      Bits(state.standardCapacitance),
      Bits(StandardValue(SeriesKind::kCapacitor, before.requestedCapacitance, kSeriesDirectory)));
  EXPECT_EQ(Bits(state.standardResistance), Bits(before.standardResistance));
}

TEST(FindStandardValue, ResistorRequestFillsTheStandardResistanceOnly) {
  for (SeriesKind series : {SeriesKind::kOnePercentResistor, SeriesKind::kFivePercentResistor,
                            SeriesKind::kTenPercentResistor, SeriesKind::kPotentiometer}) {
    SCOPED_TRACE(static_cast<int>(series));
    RunState state = Prepared("");
    const RunState before = state;
    FindStandardValue(series, state);
    ExpectSameExceptResults(state, before);
    EXPECT_EQ(Bits(state.standardResistance),
              Bits(StandardValue(series, before.requestedResistance, kSeriesDirectory)));
    EXPECT_EQ(Bits(state.standardCapacitance), Bits(before.standardCapacitance));
  }
}

// The same requests in figures a user would check by hand: 4700 lies
// between 4640 and 4750 in E96 and nearer the upper one; it is an E24 and
// E12 value; the next potentiometer above it is 5 K; 4.7 nF is an E12
// capacitor.
TEST(FindStandardValue, ResultsOfTheInstalledSeries) {
  struct Row {
    SeriesKind series;
    float expected;
  };
  const Row rows[] = {
      {SeriesKind::kOnePercentResistor, 4750}, {SeriesKind::kFivePercentResistor, 4700},
      {SeriesKind::kTenPercentResistor, 4700}, {SeriesKind::kPotentiometer, 5000},
      {SeriesKind::kCapacitor, 4.7e-9f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.series));
    RunState state = Prepared("");
    FindStandardValue(row.series, state);
    const float result =
        row.series == SeriesKind::kCapacitor ? state.standardCapacitance : state.standardResistance;
    EXPECT_EQ(Bits(result), Bits(row.expected)) << result;
  }
}

}  // namespace
}  // namespace partseek
