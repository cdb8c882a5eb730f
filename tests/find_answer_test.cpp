// partseek-find's answers from series in memory: the error of a value in
// percent, and the three forms the answers are written in, on small
// fixtures whose answers are worked out by hand. The answers themselves
// are tested in find_series_in_use_test.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "find/answer_text.hpp"
#include "find/series_answer.hpp"
#include "find/series_catalogue.hpp"

namespace partseek::find {
namespace {

// A series of a few values, all within the IEC range of resistances.
const std::vector<float> kIecValues{0.5f, 100.0f, 120.0f, 150.0f, 3e7f};

TEST(FindSeriesInUse, ErrorsAreInPercentOfTheRequest) {
  EXPECT_DOUBLE_EQ(ErrorPercent(4750.0f, 4700.0f), 50.0 / 47.0);
  EXPECT_EQ(ErrorPercent(100.0f, 100.0f), 0.0);
  EXPECT_EQ(ErrorPercent(50.0f, 100.0f), -50.0);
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
                 R"("standard":100,"standard_error_percent":-9.090909,)"
                 R"("below":100,"below_error_percent":-9.090909,)"
                 R"("above":120,"above_error_percent":9.090909,"in_range":true})"
                 "\n");
}

TEST_F(FindAnswerTextTest, JsonGivesNullWhereThereIsNoNeighbour) {
  const Request request{" 3M\t\"x\\", Quantity::kResistance, 3e6f};
  std::string out;
  // No neighbour above, as for a series whose file stops short of its range.
  const std::vector<SeriesLine> lines{{"pot", &pot_, {2e6f, 2e6f, std::nullopt, false}}};
  AppendJson(out, texts_, request, lines);
  EXPECT_EQ(out,
            R"({"input":" 3M\u0009\"x\\","quantity":"resistance","value":3000000,"series":"pot",)"
            R"("standard":2000000,"standard_error_percent":-33.333333,)"
            R"("below":2000000,"below_error_percent":-33.333333,)"
            R"("above":null,"above_error_percent":null,"in_range":false})"
            "\n");
}

TEST_F(FindAnswerTextTest, QuietIsAPlainDecimalThatReadsBack) {
  const std::vector<float> values{4.7e-9f, 22100000.0f, 1e-2f};
  const SeriesInUse series(*FindSeries("E96"), Quantity::kCapacitance, values);
  struct Case {
    float standard;
    std::string text;
  };
  const Case cases[] = {
      {4.7e-9f, "0.0000000047\n"},
      {22100000.0f, "22100000\n"},
      {1e-2f, "0.01\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendQuiet(out, texts_, {"E96", &series, {c.standard, std::nullopt, std::nullopt, true}});
    EXPECT_EQ(out, c.text);
  }
}

TEST_F(FindAnswerTextTest, ReadableLinesAlignTheirColumns) {
  std::string out;
  AppendReadable(out, request_, lines_, false);
  EXPECT_EQ(out,
            "110 = 110 ohm\n"
            "  E12  100 ohm   -9.09%   below 100 ohm  -9.09%   above 120 ohm   +9.09%\n"
            "  pot  200 ohm  +81.82%   below 100 ohm  -9.09%   above 200 ohm  +81.82%\n");
}

TEST_F(FindAnswerTextTest, ReadableLinesUseTheOhmSignAndNameTheRangeOutside) {
  const Request request{"3M", Quantity::kResistance, 3e6f};
  const std::vector<SeriesLine> lines{{"pot", &pot_, pot_.AnswerRequest(3e6f)}};
  std::string out;
  AppendReadable(out, request, lines, true);
  EXPECT_EQ(
      out,
      "3M = 3 M\u03a9\n"
      "  pot  2 M\u03a9  -33.33%   below 2 M\u03a9  -33.33%   above 2 M\u03a9  -33.33%   outside "
      "10 \u03a9 to 2 M\u03a9\n");
}

}  // namespace
}  // namespace partseek::find
