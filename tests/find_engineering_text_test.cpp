// Values as the readable answers write them: the decimal with the SI
// prefix that puts it from 1 to below 1000, the bare unit for the decade
// below one ohm or farad and below the smallest prefix, only the digits
// the decimal has, and an exponent for values beyond every prefix; the
// refusal lines that echo a value, with the line of standard input it is
// on and cut when long. And every value of every IEC series, in every
// decade it answers from, written and read back by the command's own
// notation to the same single.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "find/command_line.hpp"
#include "find/engineering_text.hpp"
#include "find/finder.hpp"
#include "find/series_catalogue.hpp"
#include "find/value_notation.hpp"
#include "lookup/loaded_series.hpp"
#include "tests/built_series_directory.hpp"

namespace partseek::find {
namespace {

using testing::kSeriesDirectory;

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

TEST(FindEngineeringText, EveryPrefixItsBoundsAndTheExponentForm) {
  struct Case {
    double value;
    Quantity quantity;
    int significant;
    std::string_view utf8;
    std::string_view ascii;
  };
  const Case cases[] = {
      {680000, kOhms, 0, "680 k\u03a9", "680 kohm"},
      {8200, kOhms, 0, "8.2 k\u03a9", "8.2 kohm"},
      {4.7, kOhms, 0, "4.7 \u03a9", "4.7 ohm"},
      {2.2e6, kOhms, 0, "2.2 M\u03a9", "2.2 Mohm"},
      {4750, kOhms, 0, "4.75 k\u03a9", "4.75 kohm"},
      {10000, kOhms, 0, "10 k\u03a9", "10 kohm"},
      {100, kOhms, 0, "100 \u03a9", "100 ohm"},
      {1e9, kOhms, 0, "1 G\u03a9", "1 Gohm"},
      {1e12, kOhms, 0, "1 T\u03a9", "1 Tohm"},
      // The decade below one ohm keeps the ohm and a leading zero; below it
      // milliohms.
      {0.47, kOhms, 0, "0.47 \u03a9", "0.47 ohm"},
      {0.1, kOhms, 0, "0.1 \u03a9", "0.1 ohm"},
      {0.047, kOhms, 0, "47 m\u03a9", "47 mohm"},
      {1e-3, kOhms, 0, "1 m\u03a9", "1 mohm"},
      // Below the smallest prefix, a leading zero and up to three zeros.
      {1e-4, kOhms, 0, "0.1 m\u03a9", "0.1 mohm"},
      {1.5e-6, kOhms, 0, "0.0015 m\u03a9", "0.0015 mohm"},
      {1.5e-12, kFarads, 0, "1.5 pF", "1.5 pF"},
      {4.7e-9, kFarads, 0, "4.7 nF", "4.7 nF"},
      {1e-7, kFarads, 0, "100 nF", "100 nF"},
      {2.2e-6, kFarads, 0, "2.2 \u00b5F", "2.2 uF"},
      {2.2e-3, kFarads, 0, "2.2 mF", "2.2 mF"},
      {1e-13, kFarads, 0, "0.1 pF", "0.1 pF"},
      {0.47, kFarads, 0, "0.47 F", "0.47 F"},
      {1, kFarads, 0, "1 F", "1 F"},
      {4700, kFarads, 0, "4700 F", "4700 F"},
      // Beyond every prefix by more than that: an exponent in the bare unit.
      {1.4e-45, kFarads, 0, "1.4e-45 F", "1.4e-45 F"},
      {1e-16, kFarads, 0, "0.0001 pF", "0.0001 pF"},
      {1e-17, kFarads, 0, "1e-17 F", "1e-17 F"},
      {3.4e38, kOhms, 0, "3.4e38 \u03a9", "3.4e38 ohm"},
      {1e19, kOhms, 0, "1e19 \u03a9", "1e19 ohm"},
      {999999e12, kOhms, 0, "999999 T\u03a9", "999999 Tohm"},
      // Digits kept, rounded to nearest, trailing zeros still dropped.
      {31415.5912, kOhms, 7, "31.41559 k\u03a9", "31.41559 kohm"},
      {12340.000000001, kOhms, 7, "12.34 k\u03a9", "12.34 kohm"},
      {999.99996, kOhms, 7, "1 k\u03a9", "1 kohm"},
      {0.27499999999999997, kOhms, 12, "0.275 \u03a9", "0.275 ohm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(ValueText(c.value, c.quantity, true, c.significant), c.utf8);
    EXPECT_EQ(ValueText(c.value, c.quantity, false, c.significant), c.ascii);
  }
}

// What the readable form writes reads back, by the command's own notation,
// to the very single it was written from, for every value the IEC series
// answer with: resistances from 1 mΩ to 1 TΩ, capacitances from 0.1 pF
// to 1 F.
TEST(FindEngineeringText, EverySeriesValueReadsBackToItself) {
  for (const std::string_view name : {"E3", "E6", "E12", "E24", "E48", "E96", "E192"}) {
    SCOPED_TRACE(name);
    const SeriesEntry& entry = *FindSeries(name);
    const std::vector<float> values =
        LoadSeries(kSeriesDirectory, entry.fileName, entry.recordLength);
    struct Span {
      Quantity quantity;
      float lower;
      float upper;
    };
    for (const Span span : {Span{kOhms, 1e-3f, 1e12f}, Span{kFarads, 1e-13f, 1.0f}}) {
      // The series holds both ends of the span, so it is written whole.
      EXPECT_TRUE(std::binary_search(values.begin(), values.end(), span.lower));
      EXPECT_TRUE(std::binary_search(values.begin(), values.end(), span.upper));
      for (const float value : values) {
        if (value < span.lower || value > span.upper) continue;
        for (const bool utf8 : {true, false}) {
          const std::string text = SingleText(value, span.quantity, utf8);
          const auto read = ReadValue(text, false);
          ASSERT_TRUE(std::holds_alternative<Value>(read)) << text;
          EXPECT_EQ(std::get<Value>(read).quantity, span.quantity) << text;
          EXPECT_EQ(static_cast<float>(std::get<Value>(read).amount), value) << text;
        }
      }
    }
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
      {0, std::string(39, '7') + "\u03a9",
       "partseek-find: '" + std::string(39, '7') + "...': why\n"},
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
  Finder finder(line, kSeriesDirectory, true);
  std::string out;
  std::string notes;
  EXPECT_FALSE(finder.Answer("4,7", 2, out, notes));
  EXPECT_TRUE(notes.starts_with("partseek-find: line 2: '4,7': ")) << notes;
  EXPECT_EQ(out, "\n\n");
  out.clear();
  notes.clear();
  EXPECT_TRUE(finder.Answer("2T", 3, out, notes));
  EXPECT_EQ(out, "1e+12\n1e+12\n");
  EXPECT_EQ(notes,
            "partseek-find: line 3: '2T': outside E24 (1 m\u03a9 to 1 T\u03a9); answered with 1 "
            "T\u03a9\n"
            "partseek-find: line 3: '2T': outside E12 (1 m\u03a9 to 1 T\u03a9); answered with 1 "
            "T\u03a9\n");
}

}  // namespace
}  // namespace partseek::find
