// partseek-find's script forms as a batch reads them: every value gets its
// lines, a refused one and a series that cannot answer included; an answer
// at an end of a range is said so beside -q's bare number; every number
// written is a finite one; and the readable lines stay within 110 columns.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "find/series_catalogue.hpp"
#include "lookup/loaded_series.hpp"
#include "tests/built_series_directory.hpp"
#include "tests/find_program.hpp"
#include "tests/flat_json.hpp"

namespace partseek::testing {
namespace {

constexpr std::string_view kNotAValue = "not a value";

struct BatchCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string input;
  std::vector<std::string> output;  // its lines
  std::vector<std::string> errors;  // the start of each line on standard error
  int status;
};

class FindBatchAnswerLinesTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(FindBatchAnswerLinesTest, EveryValueGetsItsLines) {
  const BatchCase& c = GetParam();
  const e2e::ProcessResult result = RunFind(c.arguments, c.input);
  EXPECT_EQ(result.exitStatus, c.status);
  EXPECT_EQ(Lines(result.output), c.output);
  const std::vector<std::string> errors = Lines(result.errors);
  ASSERT_EQ(errors.size(), c.errors.size()) << result.errors;
  for (std::size_t i = 0; i < errors.size(); ++i) {
    EXPECT_TRUE(errors[i].starts_with(c.errors[i])) << errors[i];
  }
}

const BatchCase kBatches[] = {
    {"RefusedLineKeepsItsPlace",
     {"-q", "-s", "E24"},
     "4k7\nfoo\n100\n",
     {"4700", "", "100"},
     {"partseek-find: line 2: 'foo': not a value"},
     1},
    {"RefusedLineForEachSeries",
     {"-q", "-s", "E24", "-s", "E96"},
     "foo\n4k7\n",
     {"", "", "4700", "4750"},
     {"partseek-find: line 1: 'foo': not a value"},
     1},
    {"SeriesThatCannotAnswerKeepsItsPlace",
     {"-q", "-s", "1%", "-s", "E24"},
     "100n\n1k\n",
     {"", "1e-07", "1000", "1000"},
     {"partseek-find: line 1: '100n': a capacitance, but 1% holds resistors"},
     1},
    {"CombinationSeriesThatCannotAnswer",
     {"-q", "--combine", "2", "-s", "pot", "-s", "E24"},
     "1k\n",
     {"", "single 1000"},
     {"partseek-find: line 1: '1k': --combine takes resistor series, but pot holds potentiometers"},
     1},
    {"ArgumentsNameNoLine",
     {"-q", "-s", "E12", "x", "1k"},
     "",
     {"", "1000"},
     {"partseek-find: 'x': not a value"},
     1},
    {"LongRefusedArgumentCut",
     {"-q", "-s", "E12", std::string(50, 'x')},
     "",
     {""},
     {"partseek-find: '" + std::string(40, 'x') + "...': not a value"},
     1},
    {"OutsideTheRangeSaidBesideTheNumber",
     {"-q", "-s", "E96", "0.1m", "1e13", "4k7"},
     "",
     {"0.001", "1e+12", "4750"},
     {"partseek-find: '0.1m': outside E96 (1 m\u03a9 to 1 T\u03a9); answered with 1 m\u03a9",
      "partseek-find: '1e13': outside E96 (1 m\u03a9 to 1 T\u03a9); answered with 1 T\u03a9"},
     0},
    {"OutsideTheRangeOfALineNamesIt",
     {"-q", "-s", "E12"},
     "1k\n2e12\n",
     {"1000", "1e+12"},
     {"partseek-find: line 2: '2e12': outside E12 (1 m\u03a9 to 1 T\u03a9); answered with 1 "
      "T\u03a9"},
     0},
};

INSTANTIATE_TEST_SUITE_P(Batches, FindBatchAnswerLinesTest, ::testing::ValuesIn(kBatches),
                         [](const auto& info) { return info.param.name; });

// The value of a field by its key.
const JsonValue* FieldOf(const std::vector<JsonField>& fields, std::string_view key) {
  for (const JsonField& field : fields) {
    if (field.key == key) return &field.value;
  }
  return nullptr;
}

TEST(FindBatchJson, RefusedValueIsAnObjectWithItsError) {
  const e2e::ProcessResult result = RunFind({"--json", "-s", "E24", "-s", "1%"}, "foo\n100n\n");
  EXPECT_EQ(result.exitStatus, 1);
  const std::vector<std::string> lines = Lines(result.output);
  // foo for both series, then 100n from E24 and refused by 1%.
  ASSERT_EQ(lines.size(), 4u) << result.output;
  struct Expected {
    std::string_view input;
    std::string_view series;
    std::string_view error;  // its start; empty: an answer
  };
  const Expected expected[] = {
      {"foo", "E24", kNotAValue},
      {"foo", "1%", kNotAValue},
      {"100n", "E24", ""},
      {"100n", "1%", "a capacitance, but 1% holds resistors"},
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    FlatJson reader(lines[i]);
    const auto fields = reader.Read();
    ASSERT_TRUE(fields) << reader.error();
    EXPECT_EQ(FieldOf(*fields, "input")->text, expected[i].input);
    EXPECT_EQ(FieldOf(*fields, "series")->text, expected[i].series);
    const JsonValue* error = FieldOf(*fields, "error");
    if (expected[i].error.empty()) {
      EXPECT_EQ(error, nullptr);
      EXPECT_EQ(FieldOf(*fields, "standard")->text, "1e-07");
    } else {
      ASSERT_NE(error, nullptr);
      EXPECT_EQ(fields->size(), 3u);
      EXPECT_TRUE(error->text.starts_with(expected[i].error)) << error->text;
    }
  }
}

// Every number of every line, in every form that writes JSON, for requests
// at the ends of what a single holds and for ratios at the ends of what a
// double holds, is a finite number; a ratio whose error cannot be one is
// refused.
TEST(FindBatchJson, EveryNumberIsFinite) {
  const std::vector<std::vector<std::string>> runs = {
      {"--json", "1.4e-45", "3.4e38", "1.4e-45F", "3.4e38F"},
      {"--json", "--combine", "3", "1.4e-45", "3.4e38"},
      {"--json", "--divider", "1e-300"},
      {"--json", "--divider", "0.9999999999999999"},
      {"--json", "--divider", "1e300:1"},
  };
  for (const std::vector<std::string>& run : runs) {
    SCOPED_TRACE(run.back());
    const e2e::ProcessResult result = RunFind(run);
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    const std::vector<std::string> lines = Lines(result.output);
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
      FlatJson reader(line, FlatJson::Arrays::kOfScalars);
      const auto fields = reader.Read();
      ASSERT_TRUE(fields) << reader.error() << ": " << line;
      for (const JsonField& field : *fields) {
        if (field.value.kind != JsonValue::Kind::kNumber) continue;
        double number = 0;
        const std::string& text = field.value.text;
        std::from_chars(text.data(), text.data() + text.size(), number);
        EXPECT_TRUE(std::isfinite(number)) << field.key << " in " << line;
      }
    }
  }
  const e2e::ProcessResult tiny = RunFind({"--json", "-s", "E24", "--divider", "1e-320"});
  EXPECT_EQ(tiny.exitStatus, 1);
  FlatJson reader(tiny.output);
  const auto fields = reader.Read();
  ASSERT_TRUE(fields) << reader.error() << ": " << tiny.output;
  EXPECT_EQ(FieldOf(*fields, "error")->text,
            "too small: the error of a divider against it is beyond every number");
  EXPECT_EQ(Lines(tiny.errors),
            std::vector<std::string>{"partseek-find: '1e-320': too small: the error of a divider "
                                     "against it is beyond every number"});
}

TEST(FindBatchJson, RatiosAndVoltagesToTwelveDigits) {
  const e2e::ProcessResult voltages = RunFind({"--json", "-s", "E24", "--divider", "12:3.3"});
  EXPECT_NE(voltages.output.find("\"ratio\":0.275,"), std::string::npos) << voltages.output;
  const e2e::ProcessResult far = RunFind({"-s", "E24", "--divider", "1e300:1"});
  EXPECT_TRUE(
      far.output.starts_with("1e300:1 = ratio 1e-300 (1 V from 1e+300 V), total 1 k\u03a9 "
                             "to 1 M\u03a9\n"))
      << far.output;
}

// The width of a line in characters: the ohm and micro signs are more
// than one byte.
std::size_t Columns(std::string_view line) {
  std::size_t columns = 0;
  for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

// Every value of the series within a span, and one a third of the way to
// the next, as requests typed for the quantity.
std::vector<std::string> RequestsOf(std::string_view series, float lower, float upper,
                                    std::string_view unit) {
  const find::SeriesEntry& entry = *find::FindSeries(series);
  const std::vector<float> values =
      LoadSeries(kSeriesDirectory, entry.fileName, entry.recordLength);
  std::vector<std::string> requests;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] < lower || values[i] > upper) continue;
    requests.push_back(RequestText(values[i]) + std::string(unit));
    if (i + 1 < values.size() && values[i + 1] <= upper) {
      requests.push_back(RequestText(values[i] + (values[i + 1] - values[i]) / 3) +
                         std::string(unit));
    }
  }
  return requests;
}

// A readable line holds the standard value, its neighbours and the
// standard value's range side by side, and stays within the 110 columns of
// a terminal laid out for tables, whatever the value.
TEST(FindReadableWidth, LinesWithin110ColumnsForValuesInRange) {
  struct Run {
    std::vector<std::string> options;
    std::string_view series;
    float lower;
    float upper;
    std::string_view unit;
  };
  std::vector<Run> runs;
  for (const std::string_view series : {"E3", "E6", "E12", "E24", "E48", "E96", "E192"}) {
    runs.push_back({{"-s", std::string(series)}, series, 1e-3f, 1e12f, ""});
    runs.push_back({{"-s", std::string(series)}, series, 1e-13f, 1.0f, "F"});
  }
  // The defaults side by side, and partseek's own series within their bounds.
  runs.push_back({{}, "E96", 1e-3f, 1e12f, ""});
  runs.push_back({{}, "E12", 1e-13f, 1.0f, "F"});
  runs.push_back({{"-s", "1%"}, "1%", 1.0f, 22.1e6f, ""});
  runs.push_back({{"-s", "pot"}, "pot", 10.0f, 2e6f, ""});
  runs.push_back({{"-s", "cap"}, "cap", 5e-12f, 0.01f, "F"});
  for (const Run& run : runs) {
    SCOPED_TRACE(std::string(run.series) + std::string(run.unit));
    std::vector<std::string> arguments = run.options;
    const std::vector<std::string> requests =
        RequestsOf(run.series, run.lower, run.upper, run.unit);
    arguments.insert(arguments.end(), requests.begin(), requests.end());
    const e2e::ProcessResult result = RunFind(arguments);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const std::vector<std::string> lines = Lines(result.output);
    EXPECT_GE(lines.size(), 2 * requests.size());
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find("outside"), std::string::npos) << line;
      EXPECT_LE(Columns(line), 110u) << line;
    }
  }
}

}  // namespace
}  // namespace partseek::testing
