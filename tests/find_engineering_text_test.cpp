// Values as the readable answers write them: the decimal with the SI
// prefix that puts it from 1 to below 1000, the bare unit for the decade
// below one ohm or farad and below the smallest prefix, only the digits
// the decimal has, and an exponent for values beyond every prefix; the
// refusal lines that echo a value, with the line of standard input it is
// on and cut when long.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "find/command_line.hpp"
#include "find/engineering_text.hpp"
#include "find/finder.hpp"
#include "find/series_catalogue.hpp"

#ifndef PARTSEEK_SERIES_DIRECTORY
#error "PARTSEEK_SERIES_DIRECTORY names the directory the build writes the series files to"
#endif

namespace partseek::find {
namespace {

constexpr Quantity kOhms = Quantity::kResistance;
constexpr Quantity kFarads = Quantity::kCapacitance;

TEST(FindEngineeringText, SinglesAsTheDecimalsTheyStandFor) {
  struct Case {
    float value;
    Quantity quantity;
    bool utf8;
    std::string text;
  };
  const Case cases[] = {
      {680000.0f, kOhms, true, "680 k\u03a9"},
      {8200.0f, kOhms, true, "8.2 k\u03a9"},
      {0.47f, kOhms, true, "0.47 \u03a9"},
      {4.7f, kOhms, true, "4.7 \u03a9"},
      {2.2e6f, kOhms, true, "2.2 M\u03a9"},
      {1.0f, kOhms, true, "1 \u03a9"},
      {999.0f, kOhms, true, "999 \u03a9"},
      // Three digits of E96, and a value of a round decade: no zeros after
      // the digits.
      {4750.0f, kOhms, true, "4.75 k\u03a9"},
      {10000.0f, kOhms, true, "10 k\u03a9"},
      {100000.0f, kOhms, true, "100 k\u03a9"},
      {1e-3f, kOhms, true, "1 m\u03a9"},
      {1e9f, kOhms, true, "1 G\u03a9"},
      {1e12f, kOhms, false, "1 Tohm"},
      {4700.0f, kOhms, false, "4.7 kohm"},
      {0.47f, kOhms, false, "0.47 ohm"},
      {1.5e-12f, kFarads, true, "1.5 pF"},
      {4.7e-9f, kFarads, true, "4.7 nF"},
      {1e-7f, kFarads, true, "100 nF"},
      {2.2e-6f, kFarads, true, "2.2 \u00b5F"},
      {2.2e-6f, kFarads, false, "2.2 uF"},
      {2.2e-3f, kFarads, true, "2.2 mF"},
      {0.1f, kFarads, true, "0.1 F"},
      {1e-13f, kFarads, true, "0.1 pF"},
      {1.0f, kFarads, true, "1 F"},
      // Far beyond the prefixes: an exponent in the bare unit.
      {std::bit_cast<float>(std::uint32_t{1}), kFarads, true, "1e-45 F"},
      {3e20f, kOhms, false, "3e20 ohm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SingleText(c.value, c.quantity, c.utf8), c.text);
  }
}

TEST(FindEngineeringText, DoublesToTheDigitsAsked) {
  struct Case {
    double value;
    int significant;
    std::string text;
  };
  const Case cases[] = {
      // A combination's value to seven digits, rounded to nearest.
      {31415.5920290, 7, "31.41559 k\u03a9"},
      {5582.08955224, 7, "5.58209 k\u03a9"},
      {5000.0000000001, 7, "5 k\u03a9"},
      {999.99996, 7, "1 k\u03a9"},
      // The shortest decimal that reads back.
      {1235.0, 0, "1.235 k\u03a9"},
      {0.1 + 0.2, 0, "0.30000000000000004 \u03a9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ValueText(c.value, kOhms, true, c.significant), c.text);
  }
}

TEST(FindRefusal, NamesTheLineAndCutsALongText) {
  struct Case {
    long line;
    std::string text;
    std::string refusal;
  };
  const Case cases[] = {
      {0, "foo", "partseek-find: 'foo': why\n"},
      {2, "foo", "partseek-find: line 2: 'foo': why\n"},
      {0, std::string(40, '7'), "partseek-find: '" + std::string(40, '7') + "': why\n"},
      {0, std::string(41, '7'), "partseek-find: '" + std::string(40, '7') + "...': why\n"},
      // Never within a character: the ohm sign's two bytes straddle the
      // 40th.
      {0, std::string(39, '7') + "\u03a9", "partseek-find: '" + std::string(39, '7') + "...': why\n"},
      {0, "4\x1b[2Jk7", "partseek-find: '4\\x1b[2Jk7': why\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    std::string refusals;
    AppendRefusal(refusals, c.line, c.text, "why");
    EXPECT_EQ(refusals, c.refusal);
  }
}

TEST(FindRefusal, ALineOfStandardInputIsNamedInEachNote) {
  CommandLine line;
  line.form = AnswerForm::kQuiet;
  line.series = {{FindSeries("E24"), "E24"}, {FindSeries("E12"), "E12"}};
  Finder finder(line, PARTSEEK_SERIES_DIRECTORY, true);
  std::string out;
  std::string notes;
  EXPECT_FALSE(finder.Answer("4,7", 2, out, notes));
  EXPECT_TRUE(notes.starts_with("partseek-find: line 2: '4,7': ")) << notes;
  EXPECT_EQ(out, "\n\n");
  out.clear();
  notes.clear();
  EXPECT_TRUE(finder.Answer("1G", 3, out, notes));
  EXPECT_EQ(out, "2.2e+07\n2.2e+07\n");
  EXPECT_EQ(notes,
            "partseek-find: line 3: '1G': outside E24 (1 \u03a9 to 22 M\u03a9); answered with 22 "
            "M\u03a9\n"
            "partseek-find: line 3: '1G': outside E12 (1 \u03a9 to 22 M\u03a9); answered with 22 "
            "M\u03a9\n");
}

}  // namespace
}  // namespace partseek::find
