// The colour table against the IEC 60062:2016 rows written out here, the
// names a band may be typed with, and the look-ups by digit, multiplier,
// tolerance and temperature coefficient.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "find/colour_code_table.hpp"

namespace partseek::find {
namespace {

// One colour's expected meanings. An empty optional says the colour has no meaning in that place,
// which differs from zero: black's digit 0 and exponent 0 are real values, while gold has no digit
// at all.
struct Row {
  std::string_view name;
  std::optional<int> digit;
  std::optional<int> exponent;
  std::optional<double> tolerance;
  std::optional<double> tempco;
  // Only whether a note on older charts exists; its wording is checked in a test of its own.
  bool olderTolerance;
};

// The 2016 table: none gives only +-20 %; gold, silver and pink are
// multipliers below one, gold and silver tolerances too; black has no
// tolerance and white neither tolerance nor temperature coefficient.
const Row kIecRows[] = {
    {"none", {}, {}, 20, {}, false},   {"pink", {}, -3, {}, {}, false},
    {"silver", {}, -2, 10, {}, false}, {"gold", {}, -1, 5, {}, false},
    {"black", 0, 0, {}, 250, false},   {"brown", 1, 1, 1, 100, false},
    {"red", 2, 2, 2, 50, false},       {"orange", 3, 3, 0.05, 15, true},
    {"yellow", 4, 4, 0.02, 25, true},  {"green", 5, 5, 0.5, 20, false},
    {"blue", 6, 6, 0.25, 10, false},   {"violet", 7, 7, 0.1, 5, false},
    {"grey", 8, 8, 0.01, 1, true},     {"white", 9, 9, {}, {}, false},
};

TEST(FindColourCodeTable, EveryColourAsTheTableGivesIt) {
  // The loop looks up only the names listed above, so a colour added to the table alone would pass
  // it unnoticed; the equal counts catch that.
  ASSERT_EQ(BandColours().size(), std::size(kIecRows));
  for (const Row& row : kIecRows) {
    SCOPED_TRACE(std::string(row.name));
    const BandColour* colour = FindColour(row.name);
    // Asserted, not expected, because the lines below dereference the pointer.
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->name, row.name);
    EXPECT_EQ(colour->digit, row.digit);
    // The power of ten, not the factor: red's 2 turns the digits 47 into 47 x 10^2 = 4700.
    EXPECT_EQ(colour->multiplierExponent, row.exponent);
    EXPECT_EQ(colour->tolerancePercent, row.tolerance);
    EXPECT_EQ(colour->tempcoPpm, row.tempco);
    EXPECT_EQ(colour->olderTolerance.has_value(), row.olderTolerance);
  }
}

// The reading tests expect these same texts as a reading's olderMeaning, so a change of wording
// has to be made in both places.
TEST(FindColourCodeTable, TheOlderTolerancesAreThoseOfOlderCharts) {
  EXPECT_EQ(FindColour("grey")->olderTolerance, "older charts read +-0.05 %");
  EXPECT_EQ(FindColour("orange")->olderTolerance, "older charts read +-3 % or give none");
  EXPECT_EQ(FindColour("yellow")->olderTolerance, "older charts read +-5 % or +-4 %");
}

// Whatever spelling goes in, the colour found carries the table's one name for it: "GRAY" and "GY"
// both give "grey".
TEST(FindColourCodeTable, NamesInAnyCaseOtherSpellingsAndAbbreviations) {
  struct Case {
    std::string_view word;
    std::string_view colour;
  };
  const Case cases[] = {
      {"Brown", "brown"}, {"RED", "red"},       {"gReY", "grey"},     {"gray", "grey"},
      {"GRAY", "grey"},   {"purple", "violet"}, {"Purple", "violet"}, {"BLK", "black"},
      {"BK", "black"},    {"BRN", "brown"},     {"BN", "brown"},      {"RD", "red"},
      {"ORG", "orange"},  {"OG", "orange"},     {"YEL", "yellow"},    {"YE", "yellow"},
      {"GRN", "green"},   {"GN", "green"},      {"BLU", "blue"},      {"BU", "blue"},
      {"VIO", "violet"},  {"VT", "violet"},     {"GRY", "grey"},      {"GY", "grey"},
      {"WHT", "white"},   {"WH", "white"},      {"GLD", "gold"},      {"GD", "gold"},
      {"SLV", "silver"},  {"SV", "silver"},     {"PNK", "pink"},      {"PK", "pink"},
      {"blk", "black"},   {"gd", "gold"},       {"None", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word));
    const BandColour* colour = FindColour(c.word);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->name, c.colour);
  }
  // Only a whole word matches. A prefix such as "bl" could be black or blue, "gre" green or grey,
  // and surrounding spaces are not trimmed, so text must be split into bare words before the
  // look-up.
  for (const std::string_view word :
       {"", "b", "bl", "gre", "brownn", "blak", "colour", "gold ", " red", "r", "0", "goldd"}) {
    SCOPED_TRACE(std::string(word));
    EXPECT_EQ(FindColour(word), nullptr);
  }
}

TEST(FindColourCodeTable, LookUpsByWhatABandMeans) {
  EXPECT_EQ(DigitColour(0)->name, "black");
  EXPECT_EQ(DigitColour(9)->name, "white");
  // Just past either end of the digits 0 to 9 there is no colour, and the answer is null; the
  // exponents below end at -3 and 9 in the same way.
  EXPECT_EQ(DigitColour(10), nullptr);
  EXPECT_EQ(DigitColour(-1), nullptr);
  EXPECT_EQ(MultiplierColour(-3)->name, "pink");
  EXPECT_EQ(MultiplierColour(-1)->name, "gold");
  EXPECT_EQ(MultiplierColour(9)->name, "white");
  EXPECT_EQ(MultiplierColour(-4), nullptr);
  EXPECT_EQ(MultiplierColour(10), nullptr);
  EXPECT_EQ(ToleranceColour(5)->name, "gold");
  EXPECT_EQ(ToleranceColour(0.05)->name, "orange");
  // +-20 % finds an entry although its bands are written without a tolerance band: 4700 ohm is
  // yellow violet red.
  EXPECT_EQ(ToleranceColour(20)->name, "none");
  // The match is exact, with no nearest colour: 3 stays without one although orange's older note
  // mentions it, and 0.005 does not become grey's 0.01.
  EXPECT_EQ(ToleranceColour(3), nullptr);
  EXPECT_EQ(ToleranceColour(0.005), nullptr);
  EXPECT_EQ(TempcoColour(250)->name, "black");
  EXPECT_EQ(TempcoColour(1)->name, "grey");
  EXPECT_EQ(TempcoColour(30), nullptr);
}

// The digit count sets the multiplier too: 4700 ohm is 47 x 10^2 in 3 or 4 bands, but 470 x 10^1
// in 5 or 6.
TEST(FindColourCodeTable, DigitBandsOfEachLayout) {
  EXPECT_EQ(DigitBandsOf(3), 2);
  EXPECT_EQ(DigitBandsOf(4), 2);
  EXPECT_EQ(DigitBandsOf(5), 3);
  EXPECT_EQ(DigitBandsOf(6), 3);
}

}  // namespace
}  // namespace partseek::find
