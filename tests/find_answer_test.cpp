// partseek-find's answers from series in memory: the error of a value in
// percent, and the three forms the answers are written in, on small
// fixtures whose answers are worked out by hand. The answers themselves
// are tested in find_series_in_use_test.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "find/answer_parts.hpp"
#include "find/answer_text.hpp"
#include "find/compared_values.hpp"
#include "find/series_answer.hpp"
#include "find/series_catalogue.hpp"

namespace partseek::find {
namespace {

// A series of a few values, all within the IEC range of resistances.
const std::vector<float> kIecValues{0.5f, 100.0f, 120.0f, 150.0f, 3e7f};

// The second argument is the request and the divisor, and a value below it gives a negative error:
// 4750 for 4700 is 50 / 4700 * 100 = 50/47 percent, about 1.06.
TEST(FindSeriesInUse, ErrorsAreInPercentOfTheRequest) {
  // The answer forms work on the decimals, as doubles.
  EXPECT_DOUBLE_EQ(ErrorPercentOf(4750.0, 4700.0), 50.0 / 47.0);
  // Exact comparison holds here because equal arguments differ by exactly zero, and the halves in
  // the next check have no rounding in binary.
  EXPECT_EQ(ErrorPercentOf(1.1, 1.1), 0.0);
  EXPECT_EQ(ErrorPercentOf(0.5, 1.0), -50.0);
}

// The gap from 100 to 200 holds the request of 110 ohm, and the first and last values are the
// range that the outside notes name, 10 ohm to 2 Mohm.
const std::vector<float> kPotValues{10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 2e6f};

// A series' answer with its standard value at `tolerance` percent, from
// `low` to `high`.
SeriesLine Line(std::string_view name, const SeriesInUse& series, const SeriesInUse::Answer& answer,
                double tolerance, double low, double high) {
  // The line keeps a pointer to `series`, so the series must outlive it; the tests pass fixture
  // members or locals declared before the line.
  return {name, &series, answer, tolerance, {low, high}};
}

// Holds one request, 110 ohm, answered from two series. The members are initialised in the order
// they are declared, so both series must stay above `lines_`, whose initialiser queries them and
// stores their addresses.
class FindAnswerTextTest : public ::testing::Test {
 protected:
  SeriesInUse e12_{*FindSeries("E12"), Quantity::kResistance, kIecValues};
  SeriesInUse pot_{*FindSeries("pot"), Quantity::kResistance, kPotValues};
  Request request_{"110", Quantity::kResistance, 110.0f};
  DecimalTexts texts_;
  // E12 has 100 and 120 equally far from 110 and answers with the lower, while pot answers with
  // 200 although 100 is nearer. The limits are plain inputs: 100 ohm at 10 % is 90 to 110, 200 ohm
  // at 20 % is 160 to 240.
  std::vector<SeriesLine> lines_{Line("E12", e12_, e12_.AnswerRequest(110.0f), 10, 90, 110),
                                 Line("pot", pot_, pot_.AnswerRequest(110.0f), 20, 160, 240)};
};

TEST_F(FindAnswerTextTest, JsonHasEveryFieldInOrder) {
  std::string out;
  // Only the E12 line is passed, so the expected text is a single object closed by a newline. Its
  // errors carry twelve significant digits: (100 - 110) / 110 * 100 gives -9.09090909091.
  AppendJson(out, texts_, request_, std::span(lines_).first(1));
  EXPECT_EQ(out, R"({"input":"110","quantity":"resistance","value":110,"series":"E12",)"
                 R"("standard":100,"standard_error_percent":-9.09090909091,)"
                 R"("below":100,"below_error_percent":-9.09090909091,)"
                 R"("above":120,"above_error_percent":9.09090909091,)"
                 R"("tolerance_percent":10,"low":90,"high":110,"in_range":true})"
                 "\n");
}

TEST_F(FindAnswerTextTest, JsonGivesNullWhereThereIsNoNeighbour) {
  // The input holds a tab, a quote and a backslash, each of which has to be escaped inside a JSON
  // string; the leading space stays as it is.
  const Request request{" 3M\t\"x\\", Quantity::kResistance, 3e6f};
  std::string out;
  // No neighbour above, as for a series whose file stops short of its range.
  const std::vector<SeriesLine> lines{
      Line("pot", pot_, {2e6f, 2e6f, std::nullopt, false}, 20, 1.6e6, 2.4e6)};
  AppendJson(out, texts_, request, lines);
  EXPECT_EQ(out,
            R"({"input":" 3M\u0009\"x\\","quantity":"resistance","value":3e+06,"series":"pot",)"
            R"("standard":2e+06,"standard_error_percent":-33.3333333333,)"
            R"("below":2e+06,"below_error_percent":-33.3333333333,)"
            R"("above":null,"above_error_percent":null,)"
            R"("tolerance_percent":20,"low":1600000,"high":2400000,"in_range":false})"
            "\n");
}

TEST_F(FindAnswerTextTest, JsonErrorsAreWorkedOutFromTheDecimals) {
  // 1.1 and 1.2 ohm are singles a little above their decimals: errors
  // worked out from the singles would be -9.09091106131 and +9.09091106131.
  const std::vector<float> values{1.0f, 1.2f, 1.5f};
  const SeriesInUse series(*FindSeries("E12"), Quantity::kResistance, values);
  const Request request{"1.1", Quantity::kResistance, 1.1f};
  // 1.1 lies midway between 1 and 1.2 in decimals, and the expected standard is again the lower
  // value.
  const std::vector<SeriesLine> lines{
      Line("E12", series, series.AnswerRequest(1.1f), 10, 0.9, 1.1)};
  std::string out;
  AppendJson(out, texts_, request, lines);
  EXPECT_EQ(out, R"({"input":"1.1","quantity":"resistance","value":1.1,"series":"E12",)"
                 R"("standard":1,"standard_error_percent":-9.09090909091,)"
                 R"("below":1,"below_error_percent":-9.09090909091,)"
                 R"("above":1.2,"above_error_percent":9.09090909091,)"
                 R"("tolerance_percent":10,"low":0.9,"high":1.1,"in_range":true})"
                 "\n");
}

TEST_F(FindAnswerTextTest, QuietIsTheShortestDecimalThatReadsBack) {
  const std::vector<float> values{4.7e-9f, 22100000.0f, 1e-2f, 680000.0f};
  const SeriesInUse series(*FindSeries("E96"), Quantity::kCapacitance, values);
  struct Case {
    float standard;
    std::string text;
  };
  // The expected texts take the shorter of plain and exponent notation, and plain on a tie:
  // 22100000 and 2.21e+07 both have eight characters. The digits are the shortest for a single;
  // 1e-2f widened to double would read 0.00999999977648.
  const Case cases[] = {
      {4.7e-9f, "4.7e-09\n"},
      {22100000.0f, "22100000\n"},
      {1e-2f, "0.01\n"},
      {680000.0f, "680000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Request request{"x", Quantity::kCapacitance, c.standard};
    std::string out;
    // The missing neighbours and zero limits do not matter here, since the quiet form writes the
    // standard value alone.
    AppendQuiet(out, texts_, request,
                Line("E96", series, {c.standard, std::nullopt, std::nullopt, true}, 1, 0, 0));
    EXPECT_EQ(out, c.text);
  }
}

TEST_F(FindAnswerTextTest, ReadableLinesAlignTheirColumns) {
  std::string out;
  // The last argument turns UTF-8 signs off, giving "ohm" and "+-". Each column is as wide as its
  // widest entry over both lines: -9.09% is padded to match +81.82% in the first error column, but
  // not in the second, where both entries are equally long.
  AppendReadable(out, texts_, request_, lines_, false);
  EXPECT_EQ(
      out,
      "110 = 110 ohm\n"
      "  E12  100 ohm   -9.09%   below 100 ohm  -9.09%   above 120 ohm   +9.09%   +-10%  90 .. "
      "110 ohm\n"
      "  pot  200 ohm  +81.82%   below 100 ohm  -9.09%   above 200 ohm  +81.82%   +-20%  160 .. "
      "240 ohm\n");
}

TEST_F(FindAnswerTextTest, ReadableLinesUseTheOhmSignAndNameTheRangeOutside) {
  const Request request{"3M", Quantity::kResistance, 3e6f};
  // Above the range, the standard value and both neighbours are the series' last value, 2 Mohm,
  // hence the same error three times: (2 - 3) / 3 is -33.33%.
  const std::vector<SeriesLine> lines{
      Line("pot", pot_, pot_.AnswerRequest(3e6f), 20, 1.6e6, 2.4e6)};
  std::string out;
  AppendReadable(out, texts_, request, lines, true);
  EXPECT_EQ(out,
            "3M = 3 M\u03a9\n"
            "  pot  2 M\u03a9  -33.33%   below 2 M\u03a9  -33.33%   above 2 M\u03a9  -33.33%   "
            "\u00b120%  1.6 .. 2.4 M\u03a9   outside 10 \u03a9 to 2 M\u03a9\n");
}

TEST_F(FindAnswerTextTest, ReadableCapacitancesTakeTheirPrefixes) {
  const std::vector<float> values{4.7e-9f, 1e-7f, 2.2e-6f, 2.2e-3f};
  const SeriesInUse e6(*FindSeries("E6"), Quantity::kCapacitance, values);
  struct Case {
    std::string_view input;
    float value;
    bool utf8;
    std::string text;
  };
  // Each amount takes its own prefix, so 1e-7 reads 100 nF beside 2.2 µF, and a tolerance range
  // writes its unit once. Errors may pass 100 %: 100 nF for 5 nF is (100 - 5) / 5, or +1900%. The
  // 2u request runs twice to compare both spellings of the signs, and 3m lies above the last
  // value, which adds the note on the range.
  const Case cases[] = {
      {"5n", 5e-9f, true,
       "5n = 5 nF\n"
       "  E6  4.7 nF  -6.00%   below 4.7 nF  -6.00%   above 100 nF  +1900.00%   \u00b120%  3.76 .. "
       "5.64 nF\n"},
      {"2u", 2e-6f, true,
       "2u = 2 \u00b5F\n"
       "  E6  2.2 \u00b5F  +10.00%   below 100 nF  -95.00%   above 2.2 \u00b5F  +10.00%   "
       "\u00b120%  "
       "1.76 .. 2.64 \u00b5F\n"},
      {"2u", 2e-6f, false,
       "2u = 2 uF\n"
       "  E6  2.2 uF  +10.00%   below 100 nF  -95.00%   above 2.2 uF  +10.00%   +-20%  1.76 .. "
       "2.64 "
       "uF\n"},
      {"3m", 3e-3f, true,
       "3m = 3 mF\n"
       "  E6  2.2 mF  -26.67%   below 2.2 mF  -26.67%   above 2.2 mF  -26.67%   \u00b120%  1.76 .. "
       "2.64 mF   outside 4.7 nF to 2.2 mF\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Request request{c.input, Quantity::kCapacitance, c.value};
    // E6 parts are 20 %: 4.7 nF runs from 3.76 to 5.64 nF.
    const SeriesInUse::Answer answer = e6.AnswerRequest(c.value);
    // The limits follow from the standard value, not from the request: 2 µF is answered with 2.2
    // µF, so they are 1.76 and 2.64 µF.
    const double standard = NominalValue(answer.standard);
    const std::vector<SeriesLine> lines{Line("E6", e6, answer, 20, standard * 0.8, standard * 1.2)};
    std::string out;
    AppendReadable(out, texts_, request, lines, c.utf8);
    EXPECT_EQ(out, c.text);
  }
}

TEST_F(FindAnswerTextTest, OutsideNoteNamesTheSeriesItsRangeAndTheAnswer) {
  const Request high{"3M", Quantity::kResistance, 3e6f};
  // The tolerance limits are zero because the note shows only the series' range and its answer.
  EXPECT_EQ(OutsideNote(high, Line("pot", pot_, pot_.AnswerRequest(3e6f), 20, 0, 0), true),
            "outside pot (10 \u03a9 to 2 M\u03a9); answered with 2 M\u03a9");
  // Below the range the answer is the first value, so 5 ohm gets 10 ohm; this call also covers the
  // spelling without UTF-8.
  const Request low{"5", Quantity::kResistance, 5.0f};
  EXPECT_EQ(OutsideNote(low, Line("pot", pot_, pot_.AnswerRequest(5.0f), 20, 0, 0), false),
            "outside pot (10 ohm to 2 Mohm); answered with 10 ohm");
}

}  // namespace
}  // namespace partseek::find
