// The answer forms of --divider from dividers made here by hand: the
// request line with and without voltages, the readable lines with their
// columns and the output voltage, the -q line and the JSON line. Every
// expected text is worked out by hand from the values given.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "find/divider_text.hpp"

namespace partseek::find {
namespace {

// 12 V to 3.3 V, from a thousand ohms to a megohm in all.
DividerRequest FromVoltages() {
  return {"12:3.3", Ratio{3.3 / 12.0, Voltages{12.0, 3.3}}, 1000.0f, 1e6f};
}

// bottom / (top + bottom), as the search works it out from the decimals.
Divider Pair(float top, float bottom, double achieved) { return {top, bottom, achieved}; }

std::string Readable(const DividerRequest& request, const std::vector<DividerLine>& lines,
                     bool utf8) {
  DecimalTexts texts;
  std::string out;
  AppendDividerReadable(out, texts, request, lines, utf8);
  return out;
}

std::string Json(const DividerRequest& request, const std::vector<DividerLine>& lines) {
  DecimalTexts texts;
  std::string out;
  AppendDividerJson(out, texts, request, lines);
  return out;
}

// The ratio as understood, to six digits when it comes from voltages and
// to twelve as typed, the voltages as typed, and the bounds of the total.
TEST(FindDividerText, RequestLineWithAndWithoutVoltages) {
  struct Case {
    DividerRequest request;
    std::string line;
  };
  const Case cases[] = {
      {FromVoltages(), "12:3.3 = ratio 0.275 (3.3 V from 12 V), total 1 kohm to 1 Mohm\n"},
      {{"0.3", Ratio{0.3, std::nullopt}, 2200.0f, 470000.0f},
       "0.3 = ratio 0.3, total 2.2 kohm to 470 kohm\n"},
      {{"0.1234567890123", Ratio{0.1234567890123, std::nullopt}, 1000.0f, 1e6f},
       "0.1234567890123 = ratio 0.123456789012, total 1 kohm to 1 Mohm\n"},
      {{"10:3.14159265358979", Ratio{0.314159265358979, Voltages{10.0, 3.14159265358979}}, 100.0f,
        1e7f},
       "10:3.14159265358979 = ratio 0.314159 (3.14159265359 V from 10 V), total 100 ohm to 10 "
       "Mohm\n"},
      {{"5:1.23456789", Ratio{1.23456789 / 5.0, Voltages{5.0, 1.23456789}}, 0.47f, 2.2e7f},
       "5:1.23456789 = ratio 0.246914 (1.23456789 V from 5 V), total 0.47 ohm to 22 Mohm\n"},
      // What was typed, with its control characters shown as escapes.
      {{"0.5\x7f\x1b[2J", Ratio{0.5, std::nullopt}, 1000.0f, 1e6f},
       "0.5\\x7f\\x1b[2J = ratio 0.5, total 1 kohm to 1 Mohm\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Readable(c.request, {}, false), c.line);
  }
}

// Series, top and bottom and the ratio left, the error right and three
// blanks from the output voltage, each column as wide as its widest cell.
TEST(FindDividerText, ReadableLinesWithTheOutputVoltage) {
  const std::vector<DividerLine> lines{
      {"E24", Pair(24000, 9100, 0.27492447129909364)},
      {"E6", Pair(10000, 3300, 0.24812030075187969)},
      {"E12", Pair(2200, 820, 0.271523178807947)},
  };
  EXPECT_EQ(Readable(FromVoltages(), lines, false),
            "12:3.3 = ratio 0.275 (3.3 V from 12 V), total 1 kohm to 1 Mohm\n"
            "  E24  top 24 kohm   bottom 9.1 kohm  = 0.274924  -0.027%   3.29909 V\n"
            "  E6   top 10 kohm   bottom 3.3 kohm  = 0.24812    -9.77%   2.97744 V\n"
            "  E12  top 2.2 kohm  bottom 820 ohm   = 0.271523   -1.26%   3.25828 V\n");
}

// Without voltages the lines end at the error. The ohm sign is two bytes
// and one column. The last pair's ratio is chosen for its error, which
// below a millionth of a percent takes an exponent, not worked out from
// the parts.
TEST(FindDividerText, ReadableLinesWithoutVoltagesInUtf8) {
  const DividerRequest request{"0.3", Ratio{0.3, std::nullopt}, 2200.0f, 470000.0f};
  const std::vector<DividerLine> lines{
      {"E12", Pair(33000, 15000, 0.3125)},
      {"E24", Pair(5100, 2200, 0.3013698630136986)},
      {"E192", Pair(23200, 9940, 0.30000000096)},
  };
  EXPECT_EQ(Readable(request, lines, true),
            "0.3 = ratio 0.3, total 2.2 k\u03a9 to 470 k\u03a9\n"
            "  E12   top 33 k\u03a9    bottom 15 k\u03a9    = 0.3125      +4.17%\n"
            "  E24   top 5.1 k\u03a9   bottom 2.2 k\u03a9   = 0.30137     +0.46%\n"
            "  E192  top 23.2 k\u03a9  bottom 9.94 k\u03a9  = 0.3      +3.2e-07%\n");
}

// Top and bottom in ohms, as the shortest decimals that read back to them,
// whether or not voltages were given.
TEST(FindDividerText, QuietLineIsTopAndBottom) {
  struct Case {
    Divider divider;
    std::string line;
  };
  const Case cases[] = {
      {Pair(24000, 9100, 0.27492447129909364), "24000 9100\n"},
      {Pair(1.1f, 0.47f, 0.2993630573248408), "1.1 0.47\n"},
      {Pair(2.2e7f, 1e6f, 0.043478260869565216), "2.2e+07 1e+06\n"},
  };
  const DividerRequest withoutVoltages{"0.3", Ratio{0.3, std::nullopt}, 0.47f, 1e8f};
  DecimalTexts texts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const DividerLine line{"E24", c.divider};
    for (const DividerRequest& request : {FromVoltages(), withoutVoltages}) {
      std::string out;
      AppendDividerQuiet(out, texts, request, line);
      EXPECT_EQ(out, c.line);
    }
  }
}

// One object a line, its fields in order, without the output voltage; the
// ratio, what the pair gives and the error to twelve significant digits.
TEST(FindDividerText, JsonLineForEachSeries) {
  const std::vector<DividerLine> lines{
      {"E24", Pair(24000, 9100, 0.27492447129909364)},
      {"E6", Pair(10000, 3300, 0.24812030075187969)},
  };
  EXPECT_EQ(Json(FromVoltages(), lines),
            R"({"input":"12:3.3","series":"E24","ratio":0.275,"top":24000,"bottom":9100,)"
            R"("achieved":0.274924471299,"error_percent":-0.0274649821478})"
            "\n"
            R"({"input":"12:3.3","series":"E6","ratio":0.275,"top":10000,"bottom":3300,)"
            R"("achieved":0.248120300752,"error_percent":-9.77443609023})"
            "\n");
}

// The input escaped as a JSON string; an error of nothing and one below a
// millionth of a percent as figures.
TEST(FindDividerText, JsonEscapesTheInputAndWritesEveryError) {
  struct Case {
    DividerRequest request;
    Divider divider;
    std::string line;
  };
  const Case cases[] = {
      {{"0.5\t\"", Ratio{0.5, std::nullopt}, 1000.0f, 1e6f},
       Pair(16000, 16000, 0.5),
       R"({"input":"0.5\u0009\"","series":"E192","ratio":0.5,"top":16000,"bottom":16000,)"
       R"("achieved":0.5,"error_percent":0})"
       "\n"},
      {{"0.3", Ratio{0.3, std::nullopt}, 1000.0f, 1e6f},
       Pair(23200, 9940, 0.30000000096),
       R"({"input":"0.3","series":"E192","ratio":0.3,"top":23200,"bottom":9940,)"
       R"("achieved":0.30000000096,"error_percent":3.20000007973e-07})"
       "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Json(c.request, {{"E192", c.divider}}), c.line);
  }
}

}  // namespace
}  // namespace partseek::find
