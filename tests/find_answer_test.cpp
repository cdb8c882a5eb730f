// partseek-find's answers from series in memory: the error of a value in
// percent, and the three forms the answers are written in, on small
// fixtures whose answers are worked out by hand. The answers themselves
// are tested in find_series_in_use_test.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "find/answer_parts.hpp"
#include "find/answer_text.hpp"
#include "find/series_answer.hpp"
#include "find/series_catalogue.hpp"

namespace partseek::find {
namespace {

// A series of a few values, all within the IEC range of resistances.
const std::vector<float> kIecValues{0.5f, 100.0f, 120.0f, 150.0f, 3e7f};

TEST(FindSeriesInUse, ErrorsAreInPercentOfTheRequest) {
  // The answer forms work on the decimals, as doubles.
  EXPECT_DOUBLE_EQ(ErrorPercentOf(4750.0, 4700.0), 50.0 / 47.0);
  EXPECT_EQ(ErrorPercentOf(1.1, 1.1), 0.0);
  EXPECT_EQ(ErrorPercentOf(0.5, 1.0), -50.0);
}

const std::vector<float> kPotValues{10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 2e6f};

class FindAnswerTextTest : public ::testing::Test {
 protected:
  SeriesInUse e12_{*FindSeries("E12"), Quantity::kResistance, kIecValues};
  SeriesInUse pot_{*FindSeries("pot"), Quantity::kResistance, kPotValues};
  Request request_{"110", Quantity::kResistance, 110.0f};
  DecimalTexts texts_;
  std::vector<SeriesLine> lines_{{"E12", &e12_, e12_.AnswerRequest(110.0f)},
                                 {"pot", &pot_, pot_.AnswerRequest(110.0f)}};
};

TEST_F(FindAnswerTextTest, JsonHasEveryFieldInOrder) {
  std::string out;
  AppendJson(out, texts_, request_, std::span(lines_).first(1));
  EXPECT_EQ(out, R"({"input":"110","quantity":"resistance","value":110,"series":"E12",)"
                 R"("standard":100,"standard_error_percent":-9.09090909091,)"
                 R"("below":100,"below_error_percent":-9.09090909091,)"
                 R"("above":120,"above_error_percent":9.09090909091,"in_range":true})"
                 "\n");
}

TEST_F(FindAnswerTextTest, JsonGivesNullWhereThereIsNoNeighbour) {
  const Request request{" 3M\t\"x\\", Quantity::kResistance, 3e6f};
  std::string out;
  // No neighbour above, as for a series whose file stops short of its range.
  const std::vector<SeriesLine> lines{{"pot", &pot_, {2e6f, 2e6f, std::nullopt, false}}};
  AppendJson(out, texts_, request, lines);
  EXPECT_EQ(out,
            R"({"input":" 3M\u0009\"x\\","quantity":"resistance","value":3e+06,"series":"pot",)"
            R"("standard":2e+06,"standard_error_percent":-33.3333333333,)"
            R"("below":2e+06,"below_error_percent":-33.3333333333,)"
            R"("above":null,"above_error_percent":null,"in_range":false})"
            "\n");
}

TEST_F(FindAnswerTextTest, JsonErrorsAreWorkedOutFromTheDecimals) {
  // 1.1 and 1.2 ohm are singles a little above their decimals: errors
  // worked out from the singles would be -9.09091106131 and +9.09091106131.
  const std::vector<float> values{1.0f, 1.2f, 1.5f};
  const SeriesInUse series(*FindSeries("E12"), Quantity::kResistance, values);
  const Request request{"1.1", Quantity::kResistance, 1.1f};
  const std::vector<SeriesLine> lines{{"E12", &series, series.AnswerRequest(1.1f)}};
  std::string out;
  AppendJson(out, texts_, request, lines);
  EXPECT_EQ(out, R"({"input":"1.1","quantity":"resistance","value":1.1,"series":"E12",)"
                 R"("standard":1,"standard_error_percent":-9.09090909091,)"
                 R"("below":1,"below_error_percent":-9.09090909091,)"
                 R"("above":1.2,"above_error_percent":9.09090909091,"in_range":true})"
                 "\n");
}

TEST_F(FindAnswerTextTest, QuietIsTheShortestDecimalThatReadsBack) {
  const std::vector<float> values{4.7e-9f, 22100000.0f, 1e-2f, 680000.0f};
  const SeriesInUse series(*FindSeries("E96"), Quantity::kCapacitance, values);
  struct Case {
    float standard;
    std::string text;
  };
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
    AppendQuiet(out, texts_, request,
                {"E96", &series, {c.standard, std::nullopt, std::nullopt, true}});
    EXPECT_EQ(out, c.text);
  }
}

TEST_F(FindAnswerTextTest, ReadableLinesAlignTheirColumns) {
  std::string out;
  AppendReadable(out, texts_, request_, lines_, false);
  EXPECT_EQ(out,
            "110 = 110 ohm\n"
            "  E12  100 ohm   -9.09%   below 100 ohm  -9.09%   above 120 ohm   +9.09%\n"
            "  pot  200 ohm  +81.82%   below 100 ohm  -9.09%   above 200 ohm  +81.82%\n");
}

TEST_F(FindAnswerTextTest, ReadableLinesUseTheOhmSignAndNameTheRangeOutside) {
  const Request request{"3M", Quantity::kResistance, 3e6f};
  const std::vector<SeriesLine> lines{{"pot", &pot_, pot_.AnswerRequest(3e6f)}};
  std::string out;
  AppendReadable(out, texts_, request, lines, true);
  EXPECT_EQ(
      out,
      "3M = 3 M\u03a9\n"
      "  pot  2 M\u03a9  -33.33%   below 2 M\u03a9  -33.33%   above 2 M\u03a9  -33.33%   outside "
      "10 \u03a9 to 2 M\u03a9\n");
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
  const Case cases[] = {
      {"5n", 5e-9f, true,
       "5n = 5 nF\n"
       "  E6  4.7 nF  -6.00%   below 4.7 nF  -6.00%   above 100 nF  +1900.00%\n"},
      {"2u", 2e-6f, true,
       "2u = 2 \u00b5F\n"
       "  E6  2.2 \u00b5F  +10.00%   below 100 nF  -95.00%   above 2.2 \u00b5F  +10.00%\n"},
      {"2u", 2e-6f, false,
       "2u = 2 uF\n"
       "  E6  2.2 uF  +10.00%   below 100 nF  -95.00%   above 2.2 uF  +10.00%\n"},
      {"3m", 3e-3f, true,
       "3m = 3 mF\n"
       "  E6  2.2 mF  -26.67%   below 2.2 mF  -26.67%   above 2.2 mF  -26.67%   outside 4.7 nF "
       "to 2.2 mF\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Request request{c.input, Quantity::kCapacitance, c.value};
    const std::vector<SeriesLine> lines{{"E6", &e6, e6.AnswerRequest(c.value)}};
    std::string out;
    AppendReadable(out, texts_, request, lines, c.utf8);
    EXPECT_EQ(out, c.text);
  }
}

TEST_F(FindAnswerTextTest, OutsideNoteNamesTheSeriesItsRangeAndTheAnswer) {
  const Request high{"3M", Quantity::kResistance, 3e6f};
  EXPECT_EQ(OutsideNote(high, {"pot", &pot_, pot_.AnswerRequest(3e6f)}, true),
            "outside pot (10 \u03a9 to 2 M\u03a9); answered with 2 M\u03a9");
  const Request low{"5", Quantity::kResistance, 5.0f};
  EXPECT_EQ(OutsideNote(low, {"pot", &pot_, pot_.AnswerRequest(5.0f)}, false),
            "outside pot (10 ohm to 2 Mohm); answered with 10 ohm");
}

}  // namespace
}  // namespace partseek::find
