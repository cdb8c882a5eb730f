// Colour bands read into values, worked out by hand from the IEC 2016
// table and layouts: fractions and values below one ohm, gold and silver
// never read as digits, bands typed from the other end, 3 and 6 bands and
// the zero-ohm link, the tolerances whose meaning changed, the markings
// that read as a value from both ends and which reading comes first; and
// every refusal with its reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "find/colour_band_reading.hpp"

namespace partseek::find {
namespace {

struct Expected {
  const char* ohms;  // the value's decimal, read as the nearest double
  std::optional<double> tolerance;
  std::optional<double> tempco;
  bool reversed;
  std::optional<std::string> olderMeaning;
};

struct Case {
  const char* text;
  std::vector<Expected> readings;
};

const std::string kGreyBefore = "older charts read +-0.05 %";

void CheckReadings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto decoded = DecodeBands(c.text);
    ASSERT_TRUE(std::holds_alternative<MarkingDecoded>(decoded)) << std::get<std::string>(decoded);
    const MarkingDecoded& marking = std::get<MarkingDecoded>(decoded);
    EXPECT_EQ(marking.kind, MarkingKind::kBands);
    ASSERT_EQ(marking.readings.size(), c.readings.size());
    for (std::size_t i = 0; i < c.readings.size(); ++i) {
      SCOPED_TRACE("reading " + std::to_string(i + 1));
      const MarkingReading& got = marking.readings[i];
      const Expected& expected = c.readings[i];
      EXPECT_EQ(got.value, std::strtod(expected.ohms, nullptr));
      EXPECT_EQ(got.tolerancePercent, expected.tolerance);
      EXPECT_EQ(got.tempcoPpm, expected.tempco);
      EXPECT_EQ(got.reversed, expected.reversed);
      EXPECT_EQ(got.olderMeaning, expected.olderMeaning);
      EXPECT_FALSE(got.tolerancePicofarads.has_value());
      EXPECT_FALSE(got.voltage.has_value());
    }
  }
}

TEST(FindColourBandReading, OneWayReadings) {
  CheckReadings({
      {"yellow violet red gold", {{"4700", 5, {}, false, {}}}},
      {"red red orange silver", {{"22e3", 10, {}, false, {}}}},
      // Fractions: gold and silver as multipliers, pink below that.
      {"yellow violet gold gold", {{"4.7", 5, {}, false, {}}}},
      {"brown brown gold gold", {{"1.1", 5, {}, false, {}}}},
      {"brown black silver gold", {{"0.1", 5, {}, false, {}}}},
      {"brown black pink gold", {{"0.01", 5, {}, false, {}}}},
      {"yellow violet black pink brown", {{"0.47", 1, {}, false, {}}}},
      {"yellow black red brown gold", {{"4020", 5, {}, false, {}}}},
      {"grey red green gold", {{"8.2e6", 5, {}, false, {}}}},
      {"white white white gold", {{"99e9", 5, {}, false, {}}}},
      {"white white white white brown", {{"999e9", 1, {}, false, {}}}},
      {"brown black white silver", {{"10e9", 10, {}, false, {}}}},
      // Typed from the other end: the gold is a tolerance, never a digit.
      {"gold red violet yellow", {{"4700", 5, {}, true, {}}}},
      {"silver gold red brown", {{"1.2", 10, {}, true, {}}}},
      {"none red violet yellow", {{"4700", 20, {}, true, {}}}},
      // A missing tolerance band, given as none; 3 bands.
      {"yellow violet red none", {{"4700", 20, {}, false, {}}}},
      {"gold violet yellow", {{"4.7", 20, {}, true, {}}}},
      // Reads the same from both ends: one reading.
      {"red red red", {{"2200", 20, {}, false, {}}}},
      // The zero-ohm link.
      {"black", {{"0", {}, {}, false, {}}}},
      {"BLK", {{"0", {}, {}, false, {}}}},
  });
}

TEST(FindColourBandReading, NamesAndSeparators) {
  for (const char* text : {"yellow violet red gold", "Yellow Violet Red Gold", "YEL VIO RED GLD",
                           "ye vt rd gd", "yellow,violet,red,gold", "yellow, violet, red, gold",
                           "yellow-violet-red-gold", "  yellow\tviolet  red gold ",
                           "yellow purple red gold", "YE-VT-RD-GD", ",yellow violet red gold-"}) {
    CheckReadings({{text, {{"4700", 5, {}, false, {}}}}});
  }
  CheckReadings({{"gray red black gold", {{"82", 5, {}, false, {}}}}});
}

// Markings that give a value read from either end: both readings, the
// likelier first.
TEST(FindColourBandReading, BothWays) {
  CheckReadings({
      // Both E96 at 1 %: as typed first.
      {"brown black black brown brown", {{"1000", 1, {}, false, {}}, {"110", 1, {}, true, {}}}},
      // Both E24; 2 % suits 4 bands, 1 % does not.
      {"brown black black red", {{"10", 2, {}, false, {}}, {"20", 1, {}, true, {}}}},
      {"red red brown brown", {{"1100", 2, {}, true, {}}, {"220", 1, {}, false, {}}}},
      // Both E24, neither tolerance suits 4 bands: as typed first.
      {"brown black red grey", {{"1000", 0.01, {}, false, kGreyBefore}, {"82", 1, {}, true, {}}}},
      {"brown black red orange",
       {{"1000", 0.05, {}, false, "older charts read +-3 % or give none"},
        {"32", 1, {}, true, {}}}},
      // 810 ohm is in no series.
      {"brown black black brown grey",
       {{"1000", 0.01, {}, false, kGreyBefore}, {"810", 1, {}, true, {}}}},
      // Yellow as a tolerance is +-0.02 %; 4.1 Gohm is in no series.
      {"yellow violet black brown yellow",
       {{"4700", 0.02, {}, false, "older charts read +-5 % or +-4 %"},
        {"4.1e9", 0.02, {}, true, "older charts read +-5 % or +-4 %"}}},
      // 1.7 kohm is in no series, 1.1 Gohm is.
      {"brown violet black brown brown", {{"1.1e9", 1, {}, true, {}}, {"1700", 1, {}, false, {}}}},
      // 3 bands: both E24 at 20 %.
      {"brown black red", {{"1000", 20, {}, false, {}}, {"200", 20, {}, true, {}}}},
      // 6 bands: 111 ohm is E192 at 0.1 %.
      {"yellow violet black brown brown brown",
       {{"4700", 1, 100, false, {}}, {"111", 0.1, 25, true, {}}}},
  });
}

TEST(FindColourBandReading, SixBandsCarryTheTemperatureCoefficient) {
  CheckReadings({
      {"brown black black brown brown red", {{"1000", 1, 50, false, {}}}},
      {"red red black black brown black", {{"220", 1, 250, false, {}}}},
      {"yellow violet black pink green grey", {{"0.47", 0.5, 1, false, {}}}},
      {"grey grey silver black black brown", {{"1", 0.01, 1, true, kGreyBefore}}},
      {"grey blue silver black black brown", {{"1", 0.25, 1, true, {}}}},
  });
}

TEST(FindColourBandReading, RefusedWithTheReason) {
  struct Refused {
    const char* text;
    std::string reason;
  };
  const Refused cases[] = {
      {"", "no bands given"},
      {" , - ", "no bands given"},
      {"brown black", "too few bands: 2 (a marking has 1, 3, 4, 5 or 6)"},
      {"brown black red gold gold brown red", "too many bands: 7 (a marking has at most 6)"},
      {"brown blak red gold", "unknown colour \"blak\" (band 2)"},
      {"brown black red gold;", "unknown colour \"gold;\" (band 4)"},
      {"red", "one band marks a zero-ohm link and is black, not red"},
      {"gold", "one band marks a zero-ohm link and is black, not gold"},
      // A digit's place of no digit, from the end that can lead.
      {"brown gold red gold", "gold (band 2) is no digit"},
      {"brown none red gold", "none (band 2) is no digit"},
      {"gold red silver yellow", "silver (band 3) is no digit"},
      // No multiplier, tolerance or temperature coefficient of its colour.
      {"brown black none gold", "none (band 3) is no multiplier"},
      {"brown black red pink", "pink (band 4) is no tolerance colour"},
      {"brown black black brown none",
       "none (band 5) leaves the tolerance band out, which only 4 bands may"},
      {"brown black black brown brown gold", "gold (band 6) is no temperature coefficient colour"},
      // Neither end can be the first digit.
      {"gold red violet silver",
       "neither end can be the first digit: gold (band 1) and silver (band 4)"},
      {"black brown red gold",
       "neither end can be the first digit: black (band 1) and gold (band 4)"},
      {"black red black", "neither end can be the first digit: black (band 1) and black (band 3)"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.text);
    const auto decoded = DecodeBands(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    EXPECT_EQ(std::get<std::string>(decoded), c.reason);
  }
}

}  // namespace
}  // namespace partseek::find
