// The answer forms of --combine from combinations made here by hand: the
// formula of every topology of resistors and of capacitors, the readable
// lines with their columns, the rank of alternatives, the tolerance and the
// range, the -q line and the JSON line, and the error text those lines are
// written with, on both sides of each place its form changes. Every
// expected text is worked out by hand from the values given.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "find/answer_parts.hpp"
#include "find/combination_text.hpp"

namespace partseek::find {
namespace {

// A part no combination of fewer than three parts may write: it stands in
// the unused place, so that a form writing every place shows it.
constexpr float kUnused = 999.0f;

Combination Single(float a, double value) {
  return {Topology::kSingle, 1, {a, kUnused, kUnused}, value};
}
Combination Two(Topology topology, float a, float b, double value) {
  return {topology, 2, {a, b, kUnused}, value};
}
Combination Three(Topology topology, float a, float b, float c, double value) {
  return {topology, 3, {a, b, c}, value};
}

// The best answer of a series, its parts at `tolerance` percent giving
// `low` to `high`.
CombinationLine Line(std::string_view series, const Combination& combination, double tolerance = 1,
                     double low = 1, double high = 2, int rank = 1) {
  return {series, combination, rank, tolerance, {low, high}};
}

std::string Readable(const Request& request, const std::vector<CombinationLine>& lines, bool utf8,
                     bool ranked = false) {
  DecimalTexts texts;
  std::string out;
  AppendCombinationReadable(out, texts, request, lines, ranked, utf8);
  return out;
}

std::string Json(const Request& request, const std::vector<CombinationLine>& lines) {
  DecimalTexts texts;
  std::string out;
  AppendCombinationJson(out, texts, request, lines);
  return out;
}

TEST(FindCombinationText, FormulaOfEveryTopologyInBothCharacterSets) {
  struct Case {
    Combination combination;
    std::string utf8;
    std::string ascii;
  };
  const Case cases[] = {
      {Single(4700, 4700), "4.7 k\u03a9", "4.7 kohm"},
      {Two(Topology::kSeries, 3300, 2200, 5500), "3.3 k\u03a9 + 2.2 k\u03a9",
       "3.3 kohm + 2.2 kohm"},
      {Three(Topology::kSeries, 2700, 2200, 100, 5000), "2.7 k\u03a9 + 2.2 k\u03a9 + 100 \u03a9",
       "2.7 kohm + 2.2 kohm + 100 ohm"},
      {Two(Topology::kParallel, 10000, 10000, 5000), "10 k\u03a9 \u2225 10 k\u03a9",
       "10 kohm || 10 kohm"},
      {Three(Topology::kParallel, 1000, 2000, 2000, 500),
       "1 k\u03a9 \u2225 2 k\u03a9 \u2225 2 k\u03a9", "1 kohm || 2 kohm || 2 kohm"},
      {Three(Topology::kSeriesParallel, 4700, 1200, 3300, 5580),
       "4.7 k\u03a9 + (1.2 k\u03a9 \u2225 3.3 k\u03a9)", "4.7 kohm + (1.2 kohm || 3.3 kohm)"},
      {Three(Topology::kParallelSeries, 10000, 5110, 4870, 4994.994994994995),
       "10 k\u03a9 \u2225 (5.11 k\u03a9 + 4.87 k\u03a9)", "10 kohm || (5.11 kohm + 4.87 kohm)"},
      // Parts below an ohm and in megohms, as the decimals they stand for.
      {Two(Topology::kSeries, 1.1f, 0.47f, 1.57), "1.1 \u03a9 + 0.47 \u03a9", "1.1 ohm + 0.47 ohm"},
      {Two(Topology::kParallel, 2.2e6f, 6.8e6f, 1662222.2222222222),
       "2.2 M\u03a9 \u2225 6.8 M\u03a9", "2.2 Mohm || 6.8 Mohm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ascii);
    EXPECT_EQ(Formula(c.combination, Quantity::kResistance, true), c.utf8);
    EXPECT_EQ(Formula(c.combination, Quantity::kResistance, false), c.ascii);
  }
}

// Capacitors are written as wired, + in series and the parallel sign in
// parallel, in farads.
TEST(FindCombinationText, FormulaOfCapacitors) {
  const Combination added = Two(Topology::kParallel, 1e-7f, 4.7e-8f, 1.47e-7);
  const Combination mixed = Three(Topology::kSeriesParallel, 2.2e-6f, 1e-9f, 4.7e-10f, 1.4e-9);
  EXPECT_EQ(Formula(added, Quantity::kCapacitance, true), "100 nF \u2225 47 nF");
  EXPECT_EQ(Formula(mixed, Quantity::kCapacitance, false), "2.2 uF + (1 nF || 470 pF)");
}

// The series left, the formula left, the value left to seven digits, the
// error right, each column as wide as its widest cell, two blanks apart.
TEST(FindCombinationText, ReadableLinesAlignTheirColumns) {
  const Request request{"5k", Quantity::kResistance, 5000.0f};
  const std::vector<CombinationLine> lines{
      Line("E3", Single(4700, 4700), 20, 3760, 5640),
      Line("E6", Two(Topology::kSeries, 3300, 2200, 5500), 20, 4400, 6600),
      Line("E12", Two(Topology::kParallel, 10000, 10000, 5000), 10, 4500, 5500),
      Line("E24", Three(Topology::kSeriesParallel, 4700, 1000, 1500, 5300), 5, 5035, 5565),
      // 10 k parallel to 9.98 k is 4994.99499...: seven digits round up,
      // and the ends of the range to five.
      Line("E48", Three(Topology::kParallelSeries, 10000, 5110, 4870, 4994.994994994995), 2,
           4895.095, 5094.895),
  };
  EXPECT_EQ(
      Readable(request, lines, false),
      "5k = 5 kohm\n"
      "  E3   4.7 kohm                            = 4.7 kohm        -6.00%   +-20%  3.76 .. "
      "5.64 kohm\n"
      "  E6   3.3 kohm + 2.2 kohm                 = 5.5 kohm       +10.00%   +-20%  4.4 .. 6.6 "
      "kohm\n"
      "  E12  10 kohm || 10 kohm                  = 5 kohm          +0.00%   +-10%  4.5 .. 5.5 "
      "kohm\n"
      "  E24  4.7 kohm + (1 kohm || 1.5 kohm)     = 5.3 kohm        +6.00%   +-5%   5.035 .. "
      "5.565 kohm\n"
      "  E48  10 kohm || (5.11 kohm + 4.87 kohm)  = 4.994995 kohm   -0.10%   +-2%   4.8951 .. "
      "5.0949 kohm\n");
}

// With alternatives, each line has its rank after the series; ends of a
// range with different prefixes each have their unit.
TEST(FindCombinationText, ReadableAlternativesShowTheirRank) {
  const Request request{"1k", Quantity::kResistance, 1000.0f};
  const std::vector<CombinationLine> lines{
      Line("E12", Single(1000, 1000), 10, 900, 1100, 1),
      Line("E12", Two(Topology::kSeries, 820, 180, 1000), 10, 900, 1100, 2),
  };
  EXPECT_EQ(Readable(request, lines, false, true),
            "1k = 1 kohm\n"
            "  E12  #1  1 kohm             = 1 kohm  +0.00%   +-10%  900 ohm .. 1.1 kohm\n"
            "  E12  #2  820 ohm + 180 ohm  = 1 kohm  +0.00%   +-10%  900 ohm .. 1.1 kohm\n");
}

// A capacitance's value and range in farads.
TEST(FindCombinationText, ReadableCapacitors) {
  const Request request{"147n", Quantity::kCapacitance, 1.47e-7f};
  const std::vector<CombinationLine> lines{
      Line("E12", Two(Topology::kParallel, 1e-7f, 4.7e-8f, 1.47e-7), 10, 1.323e-7, 1.617e-7)};
  EXPECT_EQ(Readable(request, lines, true),
            "147n = 147 nF\n"
            "  E12  100 nF \u2225 47 nF  = 147 nF  +0.00%   \u00b110%  132.3 .. 161.7 nF\n");
}

// The ohm and parallel signs are two and three bytes but one column each.
// 7.5 k + (24 k || 6.8 M) is 31415.592...: -0.0013 % of 31.416 k.
TEST(FindCombinationText, ReadableLinesInUtf8CountCharacters) {
  const Request request{"31k416", Quantity::kResistance, 31416.0f};
  const std::vector<CombinationLine> lines{
      Line("E24", Three(Topology::kSeriesParallel, 7500, 24000, 6.8e6f, 31415.59202813599), 5,
           29844.8124267292, 32986.3716295428),
      Line("E3", Single(33000, 33000), 20, 26400, 39600),
  };
  EXPECT_EQ(
      Readable(request, lines, true),
      "31k416 = 31.416 k\u03a9\n"
      "  E24  7.5 k\u03a9 + (24 k\u03a9 \u2225 6.8 M\u03a9)  = 31.41559 k\u03a9  -0.0013%   "
      "\u00b15%   29.845 .. 32.986 k\u03a9\n"
      "  E3   33 k\u03a9                      = 33 k\u03a9          +5.04%   \u00b120%  26.4 .. "
      "39.6 k\u03a9\n");
}

// Errors below a tenth of a percent keep two significant digits, below a
// millionth of a percent with an exponent. The values are chosen for their
// errors against 1 k, not worked out from the part.
TEST(FindCombinationText, ReadableErrorsKeepTwoSignificantDigits) {
  const Request request{"1k", Quantity::kResistance, 1000.0f};
  const std::vector<CombinationLine> lines{
      Line("E192", Single(1000, 999.988), 0.5, 995, 1005),
      Line("E96", Single(1000, 1000.0000032), 1, 990, 1010),
      Line("E48", Single(1000, 1000), 2, 980, 1020),
  };
  EXPECT_EQ(Readable(request, lines, false),
            "1k = 1 kohm\n"
            "  E192  1 kohm  = 999.988 ohm   -0.0012%   +-0.5%  995 ohm .. 1.005 kohm\n"
            "  E96   1 kohm  = 1 kohm       +3.2e-07%   +-1%    990 ohm .. 1.01 kohm\n"
            "  E48   1 kohm  = 1 kohm          +0.00%   +-2%    980 ohm .. 1.02 kohm\n");
}

// The request as given may hold anything: on a terminal its control
// characters show as escapes.
TEST(FindCombinationText, ReadableRequestShowsItsControlCharacters) {
  const Request request{"5k\t\x1b[2J", Quantity::kResistance, 5000.0f};
  const std::vector<CombinationLine> lines{
      Line("E12", Two(Topology::kParallel, 10000, 10000, 5000), 10, 4500, 5500)};
  EXPECT_EQ(Readable(request, lines, false),
            "5k\\x09\\x1b[2J = 5 kohm\n"
            "  E12  10 kohm || 10 kohm  = 5 kohm  +0.00%   +-10%  4.5 .. 5.5 kohm\n");
}

// The topology, then the parts in formula order as the shortest decimals
// that read back to them; only the parts used.
TEST(FindCombinationText, QuietLineIsTheTopologyAndTheParts) {
  struct Case {
    Combination combination;
    std::string line;
  };
  const Case cases[] = {
      {Single(4700, 4700), "single 4700\n"},
      {Two(Topology::kSeries, 3300, 2200, 5500), "series 3300 2200\n"},
      {Three(Topology::kSeries, 2700, 2200, 100, 5000), "series 2700 2200 100\n"},
      {Two(Topology::kParallel, 10000, 10000, 5000), "parallel 10000 10000\n"},
      {Three(Topology::kParallel, 1000, 2000, 2000, 500), "parallel 1000 2000 2000\n"},
      {Three(Topology::kSeriesParallel, 7500, 24000, 6.8e6f, 31415.59202813599),
       "series-parallel 7500 24000 6800000\n"},
      {Three(Topology::kParallelSeries, 10000, 5110, 4870, 4994.994994994995),
       "parallel-series 10000 5110 4870\n"},
      {Two(Topology::kSeries, 1.1f, 0.47f, 1.57), "series 1.1 0.47\n"},
      {Two(Topology::kParallel, 2.2e7f, 1e8f, 18032786.885245901), "parallel 2.2e+07 1e+08\n"},
  };
  const Request request{"5k", Quantity::kResistance, 5000.0f};
  DecimalTexts texts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const CombinationLine line = Line("E24", c.combination);
    std::string out;
    AppendCombinationQuiet(out, texts, request, line);
    EXPECT_EQ(out, c.line);
  }
}

// One object a line, its fields in order; the formula in UTF-8 whatever
// the terminal, the value and the error to twelve significant digits.
TEST(FindCombinationText, JsonLineForEachSeries) {
  const Request request{"31k416", Quantity::kResistance, 31416.0f};
  const std::vector<CombinationLine> lines{
      Line("E24", Three(Topology::kSeriesParallel, 7500, 24000, 6.8e6f, 31415.59202813599), 5,
           29844.8124267292, 32986.3716295428),
      Line("E3", Single(33000, 33000), 20, 26400, 39600, 2),
  };
  EXPECT_EQ(Json(request, lines),
            R"({"input":"31k416","value":31416,"series":"E24","rank":1,)"
            "\"combination\":\"7.5 k\u03a9 + (24 k\u03a9 \u2225 6.8 M\u03a9)\","
            R"("topology":"series-parallel","parts":[7500,24000,6800000],)"
            R"("result":31415.5920281,"error_percent":-0.00129861173927,)"
            R"("tolerance_percent":5,"low":29844.8124267,"high":32986.3716295})"
            "\n"
            R"({"input":"31k416","value":31416,"series":"E3","rank":2,"combination":"33 k)"
            "\u03a9"
            R"(","topology":"single","parts":[33000],"result":33000,)"
            R"("error_percent":5.04201680672,"tolerance_percent":20,"low":26400,"high":39600})"
            "\n");
}

// The input escaped as a JSON string; a part below an ohm and an error of
// nothing written as figures.
TEST(FindCombinationText, JsonEscapesTheInputAndWritesAZeroError) {
  const Request request{" 1.57\t\"x\\", Quantity::kResistance, 1.57f};
  const std::vector<CombinationLine> lines{
      Line("E12", Two(Topology::kSeries, 1.1f, 0.47f, 1.57), 10, 1.413, 1.727)};
  EXPECT_EQ(Json(request, lines),
            R"({"input":" 1.57\u0009\"x\\","value":1.57,"series":"E12","rank":1,)"
            "\"combination\":\"1.1 \u03a9 + 0.47 \u03a9\","
            R"("topology":"series","parts":[1.1,0.47],"result":1.57,"error_percent":0,)"
            R"("tolerance_percent":10,"low":1.413,"high":1.727})"
            "\n");
}

// The error texts the answers are written with. ShownError keeps two
// decimals; ShownFineError shows two significant digits below a tenth of
// a percent, with up to six decimals, and below 0.95 millionths of a
// percent switches to the exponent form. Both switch to the exponent form
// from a million percent.
TEST(FindErrorText, TwoDecimalsOrTwoSignificantDigits) {
  struct Case {
    double percent;
    std::string coarse;  // ShownError
    std::string fine;    // ShownFineError
  };
  const Case cases[] = {
      {0.0, "+0.00%", "+0.00%"},
      {-0.0, "+0.00%", "+0.00%"},
      {1.0638297872340425, "+1.06%", "+1.06%"},
      {-6.0, "-6.00%", "-6.00%"},
      {-33.333333333333336, "-33.33%", "-33.33%"},
      // From a tenth of a percent up, two decimals.
      {0.1, "+0.10%", "+0.10%"},
      {-0.10010010010009865, "-0.10%", "-0.10%"},
      // Below it, as many decimals as show two digits; the doubles nearest
      // the powers of ten take the decimals of their power.
      {0.099, "+0.10%", "+0.099%"},
      {0.01, "+0.01%", "+0.010%"},
      {-0.027464982147838, "-0.03%", "-0.027%"},
      {-0.0011999999999943612, "-0.00%", "-0.0012%"},
      {0.001, "+0.00%", "+0.0010%"},
      {0.00012, "+0.00%", "+0.00012%"},
      {0.0001, "+0.00%", "+0.00010%"},
      {-0.000012, "-0.00%", "-0.000012%"},
      // Six decimals at most, down to 0.95 millionths ...
      {3.2e-6, "+0.00%", "+0.000003%"},
      {0.95e-6, "+0.00%", "+0.000001%"},
      // ... and below them two digits with an exponent.
      {-0.94e-6, "-0.00%", "-9.4e-07%"},
      {3.2000000373955115e-07, "+0.00%", "+3.2e-07%"},
      {1e-300, "+0.00%", "+1.0e-300%"},
      // A million percent and more with an exponent, both ways.
      {999999.994, "+999999.99%", "+999999.99%"},
      {1234567.0, "+1.23e+06%", "+1.23e+06%"},
      {-2e6, "-2.00e+06%", "-2.00e+06%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(ShownError(c.percent), c.coarse);
    EXPECT_EQ(ShownFineError(c.percent), c.fine);
  }
}

}  // namespace
}  // namespace partseek::find
