// Colour bands of resistances, worked out by hand from the IEC 2016 table
// and layouts: values with a fraction and below one ohm, the band count by
// tolerance and digits, forced counts, zero-ohm links, and every value
// refused that does not fit the bands asked for, with its reason, rather
// than rounded, cut or given a band of no colour. Every E96 value in 5
// bands and every E24 value in 4, from the series' integer mantissas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "find/colour_band_encoding.hpp"
#include "tests/colour_band_names.hpp"
#include "tests/series_tables.hpp"

namespace partseek::find {
namespace {

using partseek::testing::BandsText;
using partseek::testing::Joined;

struct Case {
  const char* ohms;  // the value's decimal, read as the nearest double
  double tolerance;
  std::optional<int> count;
  double tempco;
  std::string expected;  // the bands, or the reason for a refusal
};

using Encoded = std::variant<std::vector<std::string_view>, std::string>;

// The bands as one text, or "refused: " and the reason.
std::string Shown(const Encoded& encoded) {
  if (const auto* reason = std::get_if<std::string>(&encoded)) return "refused: " + *reason;
  return Joined(std::get<std::vector<std::string_view>>(encoded));
}

void CheckCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ohms) + " ohm +-" + std::to_string(c.tolerance) + " %, " +
                 (c.count ? std::to_string(*c.count) : "any") + " bands");
    EXPECT_EQ(Shown(ColourBands(std::strtod(c.ohms, nullptr), c.tolerance, c.count, c.tempco)),
              c.expected);
  }
}

// Every value of two- or three-digit mantissas from the first decade to
// the last (the power of ten of the first digit) at the tolerance, whose
// colour ends the bands.
void CheckDecades(std::span<const int> mantissas, int firstDecade, int lastDecade, double tolerance,
                  std::string_view colour) {
  for (int decade = firstDecade; decade <= lastDecade; ++decade) {
    for (const int mantissa : mantissas) {
      const std::string digits = std::to_string(mantissa);
      const int exponent = decade - static_cast<int>(digits.size()) + 1;
      const std::string text = digits + "e" + std::to_string(exponent);
      SCOPED_TRACE(text);
      EXPECT_EQ(Shown(ColourBands(std::strtod(text.c_str(), nullptr), tolerance, {}, 100)),
                BandsText(digits, exponent, colour));
    }
  }
}

TEST(FindColourBandEncoding, ValuesInTheirBands) {
  CheckCases({
      {"4700", 5, {}, 100, "yellow violet red gold"},
      {"4700", 10, {}, 100, "yellow violet red silver"},
      {"1000", 2, {}, 100, "brown black red red"},
      // Two digits at 1 % or tighter: 5 bands, the third digit black.
      {"4700", 1, {}, 100, "yellow violet black brown brown"},
      {"1000", 0.05, {}, 100, "brown black black brown orange"},
      {"4700", 0.02, {}, 100, "yellow violet black brown yellow"},
      {"4700", 20, {}, 100, "yellow violet red"},
      {"1000", 20, {}, 100, "brown black red"},
      // Fractions: gold and silver below 10 ohm, pink below 1 ohm in 5
      // bands and below 0.1 ohm in 4.
      {"4.7", 5, {}, 100, "yellow violet gold gold"},
      {"1.1", 5, {}, 100, "brown brown gold gold"},
      {"1.5", 5, {}, 100, "brown green gold gold"},
      {"0.22", 5, {}, 100, "red red silver gold"},
      {"0.1", 5, {}, 100, "brown black silver gold"},
      {"0.022", 5, {}, 100, "red red pink gold"},
      {"0.01", 5, {}, 100, "brown black pink gold"},
      {"0.047", 20, {}, 100, "yellow violet pink"},
      {"4.7", 1, {}, 100, "yellow violet black silver brown"},
      {"1", 1, {}, 100, "brown black black silver brown"},
      {"0.47", 1, {}, 100, "yellow violet black pink brown"},
      {"0.1", 1, {}, 100, "brown black black pink brown"},
      // Three digits, whose third is not cut off nor misplaced.
      {"4020", 1, {}, 100, "yellow black red brown brown"},
      {"4.02e6", 1, {}, 100, "yellow black red yellow brown"},
      {"2.05e6", 1, {}, 100, "red black green yellow brown"},
      {"1020", 2, {}, 100, "brown black red brown red"},
      {"10.2", 5, {}, 100, "brown black red gold gold"},
      // Large values, up to white's multiplier.
      {"8.2e6", 5, {}, 100, "grey red green gold"},
      {"1e9", 5, {}, 100, "brown black grey gold"},
      {"99e9", 5, {}, 100, "white white white gold"},
      {"999e9", 1, {}, 100, "white white white white brown"},
      // Forced counts.
      {"4700", 1, 4, 100, "yellow violet red brown"},
      {"4700", 5, 5, 100, "yellow violet black brown gold"},
      {"4700", 20, 3, 100, "yellow violet red"},
      {"4700", 1, 6, 100, "yellow violet black brown brown brown"},
      {"4700", 1, 6, 15, "yellow violet black brown brown orange"},
      {"4700", 0.1, 6, 250, "yellow violet black brown violet black"},
      {"0.47", 0.5, 6, 1, "yellow violet black pink green grey"},
      {"0", 5, {}, 100, "black"},
      {"0", 20, {}, 100, "black"},
  });
}

TEST(FindColourBandEncoding, RefusedWithTheReason) {
  CheckCases({
      // More digits than the bands hold: never cut to fit.
      {"1020", 5, 4, 100, "refused: 1.02 kohm has 3 significant digits, 4 bands hold 2"},
      {"102", 5, 4, 100, "refused: 102 ohm has 3 significant digits, 4 bands hold 2"},
      {"2.05e6", 5, 4, 100, "refused: 2.05 Mohm has 3 significant digits, 4 bands hold 2"},
      {"1020", 20, 3, 100, "refused: 1.02 kohm has 3 significant digits, 3 bands hold 2"},
      {"1020",
       20,
       {},
       100,
       "refused: 1.02 kohm has 3 significant digits, 3 bands hold 2 (+-20 % leaves the "
       "tolerance band "
       "out)"},
      {"1001", 1, {}, 100, "refused: 1.001 kohm has 4 significant digits, 5 bands hold 3"},
      {"4.701", 1, 6, 100, "refused: 4.701 ohm has 4 significant digits, 6 bands hold 3"},
      // Tolerances and temperature coefficients of no colour.
      {"4700", 3, {}, 100, "refused: no colour stands for a tolerance of +-3 %"},
      {"4700", 0.005, {}, 100, "refused: no colour stands for a tolerance of +-0.005 %"},
      {"4700", 1, 6, 30, "refused: no colour stands for a temperature coefficient of 30 ppm/K"},
      {"4700", 5, 3, 100,
       "refused: 3 bands mean +-20 %: +-5 % needs a tolerance band, in 4 bands or more"},
      {"4700", 20, 4, 100,
       "refused: +-20 % is marked by leaving the tolerance band out, in 3 bands"},
      {"4700", 20, 5, 100,
       "refused: +-20 % is marked by leaving the tolerance band out, in 3 bands"},
      // Counts there is no layout for.
      {"4700", 5, 7, 100, "refused: colour bands come in 3, 4, 5 or 6, not 7"},
      {"4700", 5, 2, 100, "refused: colour bands come in 3, 4, 5 or 6, not 2"},
      {"4700", 5, 1, 100, "refused: colour bands come in 3, 4, 5 or 6, not 1"},
      {"0", 5, 4, 100, "refused: a zero-ohm link is one black band, not 4"},
      // Beyond the multipliers.
      {"0.001", 5, {}, 100, "refused: 1 mohm is too small for 4 bands: the least is 10 mohm"},
      {"0.01", 1, {}, 100, "refused: 10 mohm is too small for 5 bands: the least is 0.1 ohm"},
      {"0.0047", 20, {}, 100, "refused: 4.7 mohm is too small for 3 bands: the least is 10 mohm"},
      {"100e9", 5, {}, 100, "refused: 100 Gohm is too large for 4 bands: the most is 99 Gohm"},
      {"1e12", 1, {}, 100, "refused: 1 Tohm is too large for 5 bands: the most is 999 Gohm"},
      {"-4700", 5, {}, 100, "refused: the value must be zero or above"},
      {"inf", 5, {}, 100, "refused: the value must be finite"},
      {"nan", 5, {}, 100, "refused: the value must be finite"},
  });
}

// A single held in a double is the single's own binary value, 4.69999980...,
// not 4.7: its digits do not fit, and they are not rounded to fit.
TEST(FindColourBandEncoding, ADoubleOfManyDigitsIsRefusedNotRounded) {
  EXPECT_EQ(Shown(ColourBands(static_cast<double>(4.7f), 5, {}, 100)),
            "refused: 4.699999809265137 ohm has 16 significant digits, 5 bands hold 3");
  EXPECT_TRUE(std::holds_alternative<std::string>(
      ColourBands(std::numeric_limits<double>::denorm_min(), 5, {}, 100)));
}

TEST(FindColourBandEncoding, EveryE96ValueFromOneOhmToTenMegohmsInFiveBands) {
  CheckDecades(partseek::testing::kE96, 0, 6, 1, "brown");
  EXPECT_EQ(Shown(ColourBands(10e6, 1, {}, 100)), "brown black black green brown");
}

TEST(FindColourBandEncoding, EveryE24ValueFromATenthOfAnOhmToTenMegohmsInFourBands) {
  CheckDecades(partseek::testing::kE24, -1, 6, 5, "gold");
  EXPECT_EQ(Shown(ColourBands(10e6, 5, {}, 100)), "brown black blue gold");
}

}  // namespace
}  // namespace partseek::find
