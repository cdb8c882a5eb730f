// The answer forms of --divider from dividers made here by hand: the
// request line with and without voltages, the readable lines with their
// columns, the output voltage, the rank, the tolerance and the range of
// the output or the ratio, the -q line and the JSON line. Every expected
// text is worked out by hand from the values given.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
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

// An answer whose parts at `tolerance` percent give the totals and ratios
// of `ranges`; for a request from voltages, the output they give.
DividerLine Line(std::string_view series, const Divider& divider, double tolerance = 1,
                 DividerRanges ranges = {{1, 2}, {0.1, 0.2}},
                 std::optional<DividerLine::Output> output = std::nullopt, int rank = 1) {
  return {series, divider, rank, tolerance, ranges, output};
}

// The output of 12 V over a ratio and its range.
DividerLine::Output FromTwelveVolts(double ratio, const Range& ratios) {
  return {12 * ratio, {12 * ratios.low, 12 * ratios.high}};
}

std::string Readable(const DividerRequest& request, const std::vector<DividerLine>& lines,
                     bool utf8, bool ranked = false) {
  DecimalTexts texts;
  std::string out;
  AppendDividerReadable(out, texts, request, lines, ranked, utf8);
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
// blanks from the output voltage, then the tolerance and the output's
// range, each column as wide as its widest cell. The ranges are those of
// 24k over 9.1k at 5 %, 10k over 3.3k at 20 %, 2.2k over 820 at 10 %.
TEST(FindDividerText, ReadableLinesWithTheOutputVoltage) {
  const Range e24{0.25542916235780766, 0.2953175707000464};
  const Range e6{0.18032786885245902, 0.3311036789297659};
  const Range e12{0.233692210259658, 0.31297709923664124};
  const double ratios[] = {0.27492447129909364, 0.24812030075187969, 0.271523178807947};
  const std::vector<DividerLine> lines{
      Line("E24", Pair(24000, 9100, ratios[0]), 5, {{31445, 34755}, e24},
           FromTwelveVolts(ratios[0], e24)),
      Line("E6", Pair(10000, 3300, ratios[1]), 20, {{10640, 15960}, e6},
           FromTwelveVolts(ratios[1], e6)),
      Line("E12", Pair(2200, 820, ratios[2]), 10, {{2718, 3322}, e12},
           FromTwelveVolts(ratios[2], e12)),
  };
  EXPECT_EQ(Readable(FromVoltages(), lines, false),
            "12:3.3 = ratio 0.275 (3.3 V from 12 V), total 1 kohm to 1 Mohm\n"
            "  E24  top 24 kohm   bottom 9.1 kohm  = 0.274924  -0.027%   3.29909 V   +-5%   3.0651 "
            ".. 3.5438 V\n"
            "  E6   top 10 kohm   bottom 3.3 kohm  = 0.24812    -9.77%   2.97744 V   +-20%  2.1639 "
            ".. 3.9732 V\n"
            "  E12  top 2.2 kohm  bottom 820 ohm   = 0.271523   -1.26%   3.25828 V   +-10%  2.8043 "
            ".. 3.7557 V\n");
}

// Without voltages the lines go from the error to the tolerance and the
// ratio's range. The ohm sign is two bytes and one column. The last pair's
// ratio is chosen for its error, which below a millionth of a percent
// takes an exponent, not worked out from the parts.
TEST(FindDividerText, ReadableLinesWithoutVoltagesInUtf8) {
  const DividerRequest request{"0.3", Ratio{0.3, std::nullopt}, 2200.0f, 470000.0f};
  const std::vector<DividerLine> lines{
      Line("E12", Pair(33000, 15000, 0.3125), 10,
           {{43200, 52800}, {0.2710843373493976, 0.35714285714285715}}),
      Line("E24", Pair(5100, 2200, 0.3013698630136986), 5,
           {{6935, 7665}, {0.2807253190060443, 0.3228511530398323}}),
      Line("E192", Pair(23200, 9940, 0.30000000096), 0.5,
           {{32974.3, 33305.7}, {0.2978440838033747, 0.3020436177385657}}),
  };
  EXPECT_EQ(Readable(request, lines, true),
            "0.3 = ratio 0.3, total 2.2 k\u03a9 to 470 k\u03a9\n"
            "  E12   top 33 k\u03a9    bottom 15 k\u03a9    = 0.3125      +4.17%   \u00b110%   "
            "0.27108 .. 0.35714\n"
            "  E24   top 5.1 k\u03a9   bottom 2.2 k\u03a9   = 0.30137     +0.46%   \u00b15%    "
            "0.28073 .. 0.32285\n"
            "  E192  top 23.2 k\u03a9  bottom 9.94 k\u03a9  = 0.3      +3.2e-07%   \u00b10.5%  "
            "0.29784 .. 0.30204\n");
}

// Alternatives have their rank after the series.
TEST(FindDividerText, ReadableAlternativesShowTheirRank) {
  const DividerRequest request{"0.5", Ratio{0.5, std::nullopt}, 1000.0f, 1e6f};
  const DividerRanges ranges{{30400, 33600}, {0.475, 0.525}};
  const std::vector<DividerLine> lines{
      Line("E24", Pair(16000, 16000, 0.5), 5, ranges, std::nullopt, 1),
      Line("E24", Pair(15000, 15000, 0.5), 5, {{28500, 31500}, {0.475, 0.525}}, std::nullopt, 2),
  };
  EXPECT_EQ(Readable(request, lines, false, true),
            "0.5 = ratio 0.5, total 1 kohm to 1 Mohm\n"
            "  E24  #1  top 16 kohm  bottom 16 kohm  = 0.5  +0.00%   +-5%  0.475 .. 0.525\n"
            "  E24  #2  top 15 kohm  bottom 15 kohm  = 0.5  +0.00%   +-5%  0.475 .. 0.525\n");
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
    const DividerLine line = Line("E24", c.divider);
    for (const DividerRequest& request : {FromVoltages(), withoutVoltages}) {
      std::string out;
      AppendDividerQuiet(out, texts, request, line);
      EXPECT_EQ(out, c.line);
    }
  }
}

// One object a line, its fields in order: the ratio, what the pair gives,
// the error, the output voltage and the ranges to twelve significant
// digits.
TEST(FindDividerText, JsonLineForEachSeries) {
  const Range e24{0.25542916235780766, 0.2953175707000464};
  const Range e6{0.18032786885245902, 0.3311036789297659};
  const std::vector<DividerLine> lines{
      Line("E24", Pair(24000, 9100, 0.27492447129909364), 5, {{31445, 34755}, e24},
           FromTwelveVolts(0.27492447129909364, e24)),
      Line("E6", Pair(10000, 3300, 0.24812030075187969), 20, {{10640, 15960}, e6},
           FromTwelveVolts(0.24812030075187969, e6), 2),
  };
  EXPECT_EQ(Json(FromVoltages(), lines),
            R"({"input":"12:3.3","series":"E24","rank":1,"ratio":0.275,"top":24000,"bottom":9100,)"
            R"("achieved":0.274924471299,"error_percent":-0.0274649821478,"vout":3.29909365559,)"
            R"("tolerance_percent":5,"low":31445,"high":34755,"ratio_low":0.255429162358,)"
            R"("ratio_high":0.2953175707,"vout_low":3.06514994829,"vout_high":3.5438108484})"
            "\n"
            R"({"input":"12:3.3","series":"E6","rank":2,"ratio":0.275,"top":10000,"bottom":3300,)"
            R"("achieved":0.248120300752,"error_percent":-9.77443609023,"vout":2.97744360902,)"
            R"("tolerance_percent":20,"low":10640,"high":15960,"ratio_low":0.180327868852,)"
            R"("ratio_high":0.33110367893,"vout_low":2.16393442623,"vout_high":3.97324414716})"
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
       R"({"input":"0.5\u0009\"","series":"E192","rank":1,"ratio":0.5,"top":16000,)"
       R"("bottom":16000,"achieved":0.5,"error_percent":0,"vout":null,"tolerance_percent":1,)"
       R"("low":1,"high":2,"ratio_low":0.1,"ratio_high":0.2,"vout_low":null,"vout_high":null})"
       "\n"},
      {{"0.3", Ratio{0.3, std::nullopt}, 1000.0f, 1e6f},
       Pair(23200, 9940, 0.30000000096),
       R"({"input":"0.3","series":"E192","rank":1,"ratio":0.3,"top":23200,"bottom":9940,)"
       R"("achieved":0.30000000096,"error_percent":3.20000007973e-07,"vout":null,)"
       R"("tolerance_percent":1,"low":1,"high":2,"ratio_low":0.1,"ratio_high":0.2,)"
       R"("vout_low":null,"vout_high":null})"
       "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Json(c.request, {Line("E192", c.divider)}), c.line);
  }
}

}  // namespace
}  // namespace partseek::find
