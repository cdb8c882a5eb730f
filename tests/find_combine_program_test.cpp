// partseek-find --combine and --divider run as a program: the exit status
// and both streams of good and bad runs; readable and -q answers worked out
// by hand from the series; and every --json line read strictly and checked
// against the series file: the parts are its values in formula order, the
// result is their value by the formula, the error is the result's, and the
// answer is the best there is by the documented order, found here by trying
// every combination or pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/find_program.hpp"
#include "tests/flat_json.hpp"
#include "tests/search_brute_force.hpp"
#include "tests/series_tables.hpp"

#ifndef PARTSEEK_SERIES_DIRECTORY
#error "PARTSEEK_SERIES_DIRECTORY names the directory the build writes the series files to"
#endif

namespace partseek::testing {
namespace {

const std::filesystem::path kSeriesDirectory = PARTSEEK_SERIES_DIRECTORY;
constexpr std::string_view kUsageLine =
    "usage: partseek-find [-c] [-q | --json] [-s SERIES]... [--combine N] [VALUE...]";
constexpr std::string_view kTryHelp = "Try 'partseek-find --help' for more information.";
constexpr std::uint64_t kSeed = 0xc0b1'4e00'0000'0003;
constexpr int kReportedMismatches = 5;
// The resistances an IEC series gives parts from.
constexpr float kLowestResistance = 1.0f;
constexpr float kHighestResistance = 22100000.0f;
const std::string kOhm = "\u03a9";

// ---------------------------------------------------------------------------
// Exit statuses and streams

struct StatusRun {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  int status;
  std::string output;               // all of standard output
  std::vector<std::string> errors;  // standard error, line by line
};

void PrintTo(const StatusRun& run, std::ostream* out) { *out << run.name; }

std::string Refused(const std::string& text, const std::string& reason) {
  return "partseek-find: '" + text + "': " + reason;
}

// The divider's form, wrapped under its first option to stay within 80
// columns.
constexpr std::string_view kDividerUsageLines[] = {
    "   or: partseek-find [-q | --json] [-s SERIES]... --divider RATIO",
    "                     [--total-min VALUE] [--total-max VALUE]"};

std::vector<std::string> Usage(const std::string& message) {
  return {"partseek-find: " + message, std::string(kUsageLine), std::string(kDividerUsageLines[0]),
          std::string(kDividerUsageLines[1]), std::string(kTryHelp)};
}

class FindCombineStatusTest : public ::testing::TestWithParam<StatusRun> {};

TEST_P(FindCombineStatusTest, StatusAndStreams) {
  const StatusRun& run = GetParam();
  const e2e::ProcessResult result = RunFind(run.arguments, run.input);
  EXPECT_EQ(result.exitStatus, run.status) << result.errors;
  EXPECT_EQ(result.output, run.output);
  EXPECT_EQ(Lines(result.errors), run.errors);
  if (!result.errors.empty()) {
    EXPECT_EQ(result.errors.back(), '\n') << "a last line end";
  }
}

const std::string kParts = "--combine takes 2 or 3 resistors";
const std::string kCapacitance = "a capacitance, but --combine takes resistances";

// E12 makes 5 K only as 10 K in parallel with 10 K, and 20 K as 10 K and
// 10 K in series; E24 makes 5 K as 3 K + 2 K. Halving takes two equal
// parts, whose total nearest 31.6 K (between 1 K and 1 M on a logarithmic
// scale) is 30 K in E12 and 32 K in E24. Of E24 the only pair with a total
// from 2.1 to 2.15 ohms is 1.1 and 1 ohm, whose ratio 1 / 2.1 is nearer 0.4
// than 1.1 / 2.1 is; E3 has no such pair.
const StatusRun kStatusRuns[] = {
    {"CombineAnswered",
     {"-q", "--combine", "2", "-s", "E12", "5k"},
     "",
     0,
     "parallel 10000 10000\n",
     {}},
    {"CombineNumberAbove",
     {"--combine", "4", "-s", "E12", "5k"},
     "",
     1,
     "",
     {Refused("4", kParts)}},
    {"CombineNumberBelow", {"--combine=1", "5k"}, "", 1, "", {Refused("1", kParts)}},
    {"CombineNumberNotANumber", {"--combine", "two", "5k"}, "", 1, "", {Refused("two", kParts)}},
    // A refused value leaves an empty -q line for each series its answer
    // would have had: the resistance defaults E96, E24 and E12, or with -c
    // the one capacitance default, cap.
    {"CombineCapacitanceByItsUnit",
     {"-q", "--combine", "2", "100n"},
     "",
     1,
     "\n\n\n",
     {Refused("100n", kCapacitance)}},
    {"CombineCapacitanceByTheFlag",
     {"-q", "--combine", "2", "-c", "100"},
     "",
     1,
     "\n\n",
     {Refused("100", kCapacitance)}},
    {"CombineCapacitanceAmongResistances",
     {"-q", "--combine", "2", "-s", "E12", "5k", "100n", "20k"},
     "",
     1,
     "parallel 10000 10000\n\nseries 10000 10000\n",
     {Refused("100n", kCapacitance)}},
    {"CombineFromStandardInput",
     {"-q", "--combine", "2", "-s", "E12"},
     "5k\n100n\n20k\n",
     1,
     "parallel 10000 10000\n\nseries 10000 10000\n",
     {"partseek-find: line 2: '100n': " + kCapacitance}},
    {"CombinePotentiometersWhileE12Answers",
     {"-q", "--combine", "2", "-s", "pot", "-s", "E12", "5k"},
     "",
     1,
     "\nparallel 10000 10000\n",
     {Refused("5k", "--combine takes resistor series, but pot holds potentiometers")}},
    {"CombineCapacitorsWhileE24Answers",
     {"-q", "--combine", "2", "-s", "E24", "-s", "cap", "5k"},
     "",
     1,
     "series 3000 2000\n\n",
     {Refused("5k", "--combine takes resistor series, but cap holds capacitors")}},
    {"DividerAnswered", {"-q", "--divider", "0.5", "-s", "E24"}, "", 0, "16000 16000\n", {}},
    {"DividerRatioOutside",
     {"--divider", "1.5"},
     "",
     1,
     "",
     {Refused("1.5", "a ratio lies between 0 and 1, both excluded")}},
    {"DividerVoltagesTheWrongWayRound",
     {"--divider", "3.3:12"},
     "",
     1,
     "",
     {Refused("3.3:12", "the output voltage must be below the input voltage")}},
    {"DividerNotARatio",
     {"--divider=1,5"},
     "",
     1,
     "",
     {Refused("1,5", "not a ratio (examples: 0.5, 0.275, 12:3.3 for 12 V to 3.3 V)")}},
    {"DividerPotentiometersWhileE24Answers",
     {"-q", "--divider", "0.5", "-s", "pot", "-s", "E24"},
     "",
     1,
     "\n16000 16000\n",
     {Refused("0.5", "--divider takes resistor series, but pot holds potentiometers")}},
    {"DividerCapacitorsWhileE12Answers",
     {"-q", "--divider", "0.5", "-s", "cap", "-s", "E12"},
     "",
     1,
     "\n15000 15000\n",
     {Refused("0.5", "--divider takes resistor series, but cap holds capacitors")}},
    {"DividerNoPairWithinTheTotals",
     {"-q", "--divider", "0.5", "-s", "E3", "--total-min", "1", "--total-max", "1.5"},
     "",
     1,
     "\n",
     {Refused("0.5", "no pair of E3 has a total from 1 " + kOhm + " to 1.5 " + kOhm)}},
    {"DividerNoPairInOneSeriesOnly",
     {"-q", "--divider", "0.4", "-s", "E3", "-s", "E24", "--total-min", "2.1", "--total-max",
      "2.15"},
     "",
     1,
     "\n1.1 1\n",
     {Refused("0.4", "no pair of E3 has a total from 2.1 " + kOhm + " to 2.15 " + kOhm)}},
    {"DividerCapacitanceTotal",
     {"--divider", "0.5", "--total-min", "100n"},
     "",
     1,
     "",
     {Refused("100n", "a capacitance, but --total-min takes a resistance")}},
    // The error of any divider against a ratio this small is beyond every
    // double.
    {"DividerRatioTooSmall",
     {"--divider", "1e-320"},
     "",
     1,
     "",
     {Refused("1e-320", "too small: the error of a divider against it is beyond every number")}},
    {"DividerRatioTooSmallForEachSeries",
     {"-q", "--divider", "1e-320", "-s", "E24", "-s", "E12"},
     "",
     1,
     "\n\n",
     {Refused("1e-320", "too small: the error of a divider against it is beyond every number")}},
    {"DividerMinimumAboveMaximum",
     {"--divider", "0.5", "--total-min", "10k", "--total-max", "1k"},
     "",
     1,
     "",
     {Refused("10k", "--total-min is above --total-max")}},
    {"CombineWithDivider",
     {"--combine", "2", "--divider", "0.5"},
     "",
     2,
     "",
     Usage("--combine and --divider exclude each other")},
    {"TotalWithoutDivider",
     {"--total-min", "1k", "5k"},
     "",
     2,
     "",
     Usage("--total-min needs --divider")},
    {"DividerWithAValue",
     {"--divider", "0.5", "5k"},
     "",
     2,
     "",
     Usage("--divider takes no VALUE: its ratio is the word after it")},
    {"CapacitanceWithDivider",
     {"-c", "--divider", "0.5"},
     "",
     2,
     "",
     Usage("-c and --divider exclude each other")},
    {"DividerWithoutRatio",
     {"-s", "E24", "--divider"},
     "",
     2,
     "",
     Usage("--divider needs a ratio")},
    {"CombineWithoutNumber",
     {"5k", "--combine"},
     "",
     2,
     "",
     Usage("--combine needs a number of resistors")},
    {"TotalWithoutResistance",
     {"--divider", "0.5", "--total-max"},
     "",
     2,
     "",
     Usage("--total-max needs a resistance")},
};

INSTANTIATE_TEST_SUITE_P(Runs, FindCombineStatusTest, ::testing::ValuesIn(kStatusRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Readable and -q answers

struct Answer {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  std::string locale;
  std::string output;
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class FindCombineAnswerTest : public ::testing::TestWithParam<Answer> {};

TEST_P(FindCombineAnswerTest, WritesTheAnswer) {
  const Answer& answer = GetParam();
  const e2e::ProcessResult result =
      RunFind(answer.arguments, answer.input, kFindBinary, FindEnvironment(answer.locale));
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.output, answer.output);
}

// Worked out from the series by hand:
//   5 K from E12 as above; from E96 2.74 K + 2.26 K, since no E96 pair with
//     a larger part below 2.74 K sums to 5 K (2.45 K, 2.39 K and 2.33 K are
//     not E96) and a parallel pair needs a part of 10 K.
//   5.58 K from E24 in three: 2.7 K + 2.2 K + 680 exactly; no part below
//     2.7 K reaches it, and 2.7 K + 2.7 K + 180 loses on its second part.
//   1235 from E3 in three: 1 K + (470 || 470), the only way to it.
//   4.7 K from E12 is a part of its own, which wins over any combination.
//   1017 from E24 in two: 1 K + 16 and 1 K + 18 are both 1 ohm off with the
//     same largest part, and nothing is nearer; the smaller value wins.
//   Halving with E3 and a total of 32 ohms: 22 over 10 and 10 over 22 give
//     0.3125 and 0.6875, as far from 0.5 with the same total, and the smaller
//     ratio wins.
//   12 V to 3.3 V, a ratio of 0.275: in E24 24 K over 9.1 K gives
//     91 / 331 = 0.274924 (-0.027%, 3.29909 V), a total of 33.1 K nearer
//     31.6 K than 3.31 K or 331 K; in E12 18 K over 6.8 K, 0.274194.
const Answer kAnswers[] = {
    {"ParallelPair",
     {"--combine", "2", "-s", "E12", "5k"},
     "",
     "C.UTF-8",
     "5k = 5 k\u03a9\n"
     "  E12  10 k\u03a9 \u2225 10 k\u03a9  = 5 k\u03a9  +0.00%\n"},
    {"ThreeInSeries",
     {"--combine", "3", "-s", "E24", "5.58k"},
     "",
     "C.UTF-8",
     "5.58k = 5.58 k\u03a9\n"
     "  E24  2.7 k\u03a9 + 2.2 k\u03a9 + 680 \u03a9  = 5.58 k\u03a9  +0.00%\n"},
    {"EachDefaultSeriesInColumns",
     {"--combine", "2", "5k"},
     "",
     "C.UTF-8",
     "5k = 5 k\u03a9\n"
     "  E96  2.74 k\u03a9 + 2.26 k\u03a9  = 5 k\u03a9  +0.00%\n"
     "  E24  3 k\u03a9 + 2 k\u03a9        = 5 k\u03a9  +0.00%\n"
     "  E12  10 k\u03a9 \u2225 10 k\u03a9      = 5 k\u03a9  +0.00%\n"},
    {"CombineOutsideUtf8",
     {"--combine", "2", "-s", "E12", "5k"},
     "",
     "C",
     "5k = 5 kohm\n"
     "  E12  10 kohm || 10 kohm  = 5 kohm  +0.00%\n"},
    {"SeriesParallelOutsideUtf8",
     {"--combine", "3", "-s", "E3", "1235"},
     "",
     "C",
     "1235 = 1.235 kohm\n"
     "  E3  1 kohm + (470 ohm || 470 ohm)  = 1.235 kohm  +0.00%\n"},
    {"HalfByTheMiddleOfTheRange",
     {"--divider", "0.5", "-s", "E24"},
     "",
     "C.UTF-8",
     "0.5 = ratio 0.5, total 1 k\u03a9 to 1 M\u03a9\n"
     "  E24  top 16 k\u03a9  bottom 16 k\u03a9  = 0.5  +0.00%\n"},
    {"DividerFromVoltages",
     {"--divider", "12:3.3", "-s", "E24"},
     "",
     "C.UTF-8",
     "12:3.3 = ratio 0.275 (3.3 V from 12 V), total 1 k\u03a9 to 1 M\u03a9\n"
     "  E24  top 24 k\u03a9  bottom 9.1 k\u03a9  = 0.274924  -0.027%   3.29909 V\n"},
    {"DividerOutsideUtf8",
     {"--divider", "0.5", "-s", "E12"},
     "",
     "C",
     "0.5 = ratio 0.5, total 1 kohm to 1 Mohm\n"
     "  E12  top 15 kohm  bottom 15 kohm  = 0.5  +0.00%\n"},
    {"QuietParallel",
     {"-q", "--combine", "2", "-s", "E12", "5k"},
     "",
     "C.UTF-8",
     "parallel 10000 10000\n"},
    {"QuietSeries",
     {"-q", "--combine", "3", "-s", "E24", "5.58k"},
     "",
     "C.UTF-8",
     "series 2700 2200 680\n"},
    {"QuietSeriesParallel",
     {"-q", "--combine", "3", "-s", "E3", "1235"},
     "",
     "C.UTF-8",
     "series-parallel 1000 470 470\n"},
    {"QuietSmallerValue",
     {"-q", "--combine", "2", "-s", "E24", "1017"},
     "",
     "C.UTF-8",
     "series 1000 16\n"},
    {"QuietSingle", {"-q", "--combine=3", "-s", "E12"}, "4k7\n", "C.UTF-8", "single 4700\n"},
    {"QuietBatch",
     {"-q", "--combine", "2", "-s", "E12"},
     "5k\n20k\r\n4k7",
     "C.UTF-8",
     "parallel 10000 10000\nseries 10000 10000\nsingle 4700\n"},
    {"QuietDivider", {"-q", "--divider", "0.5", "-s", "E24"}, "", "C.UTF-8", "16000 16000\n"},
    {"QuietDividerOfTheSmallerRatio",
     {"-q", "--divider", "0.5", "-s", "E3", "--total-min", "32", "--total-max", "32"},
     "",
     "C.UTF-8",
     "22 10\n"},
    {"QuietDividerOfEachSeries",
     {"-q", "--divider", "12:3.3", "-s", "E24", "-s", "E12"},
     "",
     "C.UTF-8",
     "24000 9100\n18000 6800\n"},
};

INSTANTIATE_TEST_SUITE_P(Answers, FindCombineAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// --json, read back against the series

TEST(FindJsonReader, ReadsArraysOfScalarsOnlyWhenAsked) {
  const auto arrays = FlatJson::Arrays::kOfScalars;
  const auto read = FlatJson(R"({"a":[1,"x",null],"b":[ ],"c":[ 2 , 3 ]})", arrays).Read();
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 3u);
  EXPECT_EQ((*read)[0].value.kind, JsonValue::Kind::kArray);
  ASSERT_EQ((*read)[0].value.items.size(), 3u);
  EXPECT_EQ((*read)[0].value.items[1].text, "x");
  EXPECT_TRUE((*read)[1].value.items.empty());
  ASSERT_EQ((*read)[2].value.items.size(), 2u);
  EXPECT_EQ((*read)[2].value.items[1].text, "3");
  EXPECT_FALSE(FlatJson(R"({"a":[1]})").Read());
  const char* const bad[] = {
      R"({"a":[1,]})", R"({"a":[,1]})", R"({"a":[1 2]})", R"({"a":[[1]]})",
      R"({"a":[{}]})", R"({"a":[01]})", R"({"a":[1})",    R"({"a":1]})",
      R"({"a":[})",    R"({"a":["x]})", R"({"a":[1],})",
  };
  for (const char* text : bad) EXPECT_FALSE(FlatJson(text, arrays).Read()) << text;
}

// The values of an IEC series' file that give parts, decoded byte by byte,
// ascending.
std::vector<float> PartValues(const std::string& series) {
  std::vector<float> values;
  for (const double value :
       RecordValues(FileBytes(kSeriesDirectory / (series + ".DAT")), /*recordLength=*/8)) {
    const auto single = static_cast<float>(value);
    if (single >= kLowestResistance && single <= kHighestResistance) values.push_back(single);
  }
  std::sort(values.begin(), values.end());
  return values;
}

// A figure worked out from the decimals, to twelve significant digits.
// `slack`: for an error, what the rounding of a result next to the request
// can leave of it.
bool FigureField(const JsonValue& field, double exact, double slack = 0) {
  return field.kind == JsonValue::Kind::kNumber && FigureMatches(field.text, exact, slack);
}

// A series value or a request: the shortest decimal of its single.
std::optional<float> SingleField(const JsonValue& field) {
  if (field.kind != JsonValue::Kind::kNumber) return std::nullopt;
  const std::optional<float> read = ParsedSingle(field.text);
  if (!read || field.text != ShortestText(*read)) return std::nullopt;
  return read;
}

// A percent error of a combination against its request: next to zero, the
// results' rounding in double is all there is of it.
constexpr double kErrorSlack = 1e-12;

// What each line of an answer must hold: the names of its fields in order.
std::string FieldFault(const std::vector<JsonField>& fields,
                       const std::vector<std::string_view>& keys) {
  if (fields.size() != keys.size()) return "fields: " + std::to_string(fields.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (fields[i].key != keys[i])
      return "field " + fields[i].key + " in place of " + std::string(keys[i]);
  }
  return "";
}

// The topologies' names, in the order of the enumeration.
constexpr std::string_view kShapeNames[] = {"single", "series", "parallel", "series-parallel",
                                            "parallel-series"};

// Whether parts are in formula order: a series largest first, a parallel
// smallest first, the pair of a series-parallel smallest first and of a
// parallel-series largest first.
bool InFormulaOrder(Topology shape, int count, const std::array<float, 3>& p) {
  switch (shape) {
    case Topology::kSingle: return count == 1;
    case Topology::kSeries: return count >= 2 && p[0] >= p[1] && (count == 2 || p[1] >= p[2]);
    case Topology::kParallel: return count >= 2 && p[0] <= p[1] && (count == 2 || p[1] <= p[2]);
    case Topology::kSeriesParallel: return count == 3 && p[1] <= p[2];
    case Topology::kParallelSeries: return count == 3 && p[1] >= p[2];
  }
  return false;
}

// The shape of a formula with each part replaced by P, and the parts as
// shown: a number from 1 to below 1000 without trailing zeros, a blank, k
// or M or nothing, and the ohm sign.
std::optional<std::string> FormulaShape(std::string_view formula, std::vector<double>& shown) {
  std::string shape;
  while (!formula.empty()) {
    const char first = formula.front();
    if (!(first == '.' || (first >= '0' && first <= '9'))) {
      shape += first;
      formula.remove_prefix(1);
      continue;
    }
    const std::size_t blank = formula.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view digits = formula.substr(0, blank);
    const std::optional<double> number = ParsedDouble(digits);
    if (!number || *number < 1 || *number >= 1000) return std::nullopt;
    if (digits.find('.') != std::string_view::npos &&
        (digits.ends_with('0') || digits.ends_with('.'))) {
      return std::nullopt;
    }
    formula.remove_prefix(blank + 1);
    double scale = 1;
    if (formula.starts_with('k')) scale = 1e3;
    if (formula.starts_with('M')) scale = 1e6;
    if (scale != 1) formula.remove_prefix(1);
    if (!formula.starts_with(kOhm)) return std::nullopt;
    formula.remove_prefix(kOhm.size());
    shown.push_back(*number * scale);
    shape += 'P';
  }
  return shape;
}

std::string ExpectedFormulaShape(Topology shape, int count) {
  const std::string parallel = " \u2225 ";
  switch (shape) {
    case Topology::kSingle: return "P";
    case Topology::kSeries: return count == 2 ? "P + P" : "P + P + P";
    case Topology::kParallel:
      return count == 2 ? "P" + parallel + "P" : "P" + parallel + "P" + parallel + "P";
    case Topology::kSeriesParallel: return "P + (P" + parallel + "P)";
    case Topology::kParallelSeries: return "P" + parallel + "(P + P)";
  }
  return "";
}

struct SeriesUnderTest {
  std::string name;  // as given to -s
  std::vector<float> values;
  std::vector<Combination> everyCombination;  // of --combine's most parts, where asked
};

// Checks one --combine line; returns what is wrong, or nothing. The shape
// of each right line is added to `shapes`.
std::string CombinationFault(const std::string& line, const std::string& input, float request,
                             const SeriesUnderTest& series, int mostParts,
                             std::set<Topology>& shapes) {
  FlatJson reader(line, FlatJson::Arrays::kOfScalars);
  const std::optional<std::vector<JsonField>> fields = reader.Read();
  if (!fields) return "not a JSON object: " + reader.error();
  const std::string fault = FieldFault(*fields, {"input", "value", "series", "combination",
                                                 "topology", "parts", "result", "error_percent"});
  if (!fault.empty()) return fault;
  const auto field = [&](std::size_t i) -> const JsonValue& { return (*fields)[i].value; };
  using Kind = JsonValue::Kind;
  if (field(0).kind != Kind::kString || field(0).text != input) return "input";
  const std::optional<float> value = SingleField(field(1));
  if (!value || *value != request) return "value";
  if (field(2).kind != Kind::kString || field(2).text != series.name) return "series";

  const auto named = std::find(std::begin(kShapeNames), std::end(kShapeNames), field(4).text);
  if (field(4).kind != Kind::kString || named == std::end(kShapeNames)) return "topology";
  const auto shape = static_cast<Topology>(named - std::begin(kShapeNames));
  const JsonValue& partList = field(5);
  if (partList.kind != Kind::kArray || partList.items.empty() ||
      partList.items.size() > static_cast<std::size_t>(mostParts)) {
    return "parts";
  }
  const int count = static_cast<int>(partList.items.size());
  std::array<float, 3> parts{};
  for (int i = 0; i < count; ++i) {
    const JsonValue& item = partList.items[static_cast<std::size_t>(i)];
    const std::optional<float> part = SingleField(item);
    if (!part || !std::binary_search(series.values.begin(), series.values.end(), *part)) {
      return "part " + item.text + " is not a value of " + series.name;
    }
    parts[static_cast<std::size_t>(i)] = *part;
  }
  if (!InFormulaOrder(shape, count, parts)) return "parts out of formula order or count";

  std::vector<double> shown;
  const std::optional<std::string> formula =
      field(3).kind == Kind::kString ? FormulaShape(field(3).text, shown) : std::nullopt;
  if (!formula || *formula != ExpectedFormulaShape(shape, count)) return "combination's shape";
  // Each part shown as its decimal itself, not rounded.
  for (int i = 0; i < count; ++i) {
    const double part = Decimal(parts[static_cast<std::size_t>(i)]);
    if (std::fabs(shown[static_cast<std::size_t>(i)] - part) > part * 1e-15) {
      return "combination shows another part";
    }
  }

  const double result = FormulaValue(shape, count, parts);
  if (!FigureField(field(6), result)) return "result is not the parts' value";
  // Against the request as the line gives it.
  const double asked = WrittenDecimal(request);
  if (!FigureField(field(7), (result - asked) / asked * 100, kErrorSlack)) {
    return "error_percent";
  }

  const Combination best = BruteBestCombination(series.everyCombination, request, mostParts);
  if (best.topology != shape || best.count != count ||
      !std::equal(parts.begin(), parts.begin() + count, best.parts.begin())) {
    std::string what =
        "not the best: that is " + std::string(kShapeNames[static_cast<int>(best.topology)]);
    for (int i = 0; i < best.count; ++i)
      what += " " + RequestText(best.parts[static_cast<std::size_t>(i)]);
    return what;
  }
  shapes.insert(shape);
  return "";
}

struct CombineJsonRun {
  const char* name;
  int mostParts;
  std::vector<std::string> series;  // as given to -s; the file is the name in capitals
  // Values in the notation, with the amounts they stand for.
  std::vector<std::pair<std::string, double>> typed;
  std::set<Topology> shapes;  // that the answers must show between them
};

void PrintTo(const CombineJsonRun& run, std::ostream* out) { *out << run.name; }

class FindCombineJsonTest : public ::testing::TestWithParam<CombineJsonRun> {};

TEST_P(FindCombineJsonTest, EachLineIsTheBestCombinationReadBack) {
  const CombineJsonRun& run = GetParam();
  std::vector<SeriesUnderTest> series;
  std::vector<std::string> arguments{"--json", "--combine", std::to_string(run.mostParts)};
  for (const std::string& name : run.series) {
    std::string file = name;
    for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::vector<float> values = PartValues(file);
    series.push_back({name, values, EveryCombination(values, run.mostParts)});
    ASSERT_GT(series.back().values.size(), 20u) << name;
    arguments.push_back("-s");
    arguments.push_back(name);
  }
  // The typed values, then requests spread evenly in magnitude from below
  // the least part to beyond the largest.
  std::vector<std::pair<std::string, float>> requests;
  for (const auto& [text, amount] : run.typed)
    requests.emplace_back(text, static_cast<float>(amount));
  std::mt19937_64 random(kSeed + static_cast<std::uint64_t>(run.mostParts));
  std::uniform_real_distribution<double> exponent(std::log10(0.2), std::log10(2e8));
  for (int i = 0; i < 40; ++i) {
    const auto request = static_cast<float>(std::pow(10.0, exponent(random)));
    requests.emplace_back(RequestText(request), request);
  }
  std::string input;
  for (const auto& [text, request] : requests) input += text + "\n";

  const e2e::ProcessResult result = RunFind(arguments, input);
  ASSERT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  ASSERT_TRUE(result.output.ends_with('\n'));
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), requests.size() * series.size());
  int wrong = 0;
  std::set<Topology> shapes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& [text, request] = requests[i / series.size()];
    const SeriesUnderTest& from = series[i % series.size()];
    const std::string fault =
        CombinationFault(lines[i], text, request, from, run.mostParts, shapes);
    if (fault.empty()) continue;
    if (++wrong <= kReportedMismatches) {
      ADD_FAILURE() << from.name << ", request " << ::testing::PrintToString(text) << ": " << fault
                    << "\n"
                    << lines[i];
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << lines.size();
  EXPECT_EQ(shapes, run.shapes);
}

const CombineJsonRun kCombineJsonRuns[] = {
    {"ThreeParts",
     3,
     {"E12", "e6"},
     {{"5k", 5000.0},
      {"5.58k", 5580.0},
      {"1235", 1235.0},
      {"4k7", 4700.0},
      {" 4.7 k\u03a9", 4700.0},
      {"0.3", 0.3},
      {"R47", 0.47},
      {"1", 1.0},
      {"999.999", 999.999},
      {"22.1M", 22100000.0},
      {"1e9", 1e9}},
     {Topology::kSingle, Topology::kSeries, Topology::kParallel, Topology::kSeriesParallel,
      Topology::kParallelSeries}},
    {"TwoParts",
     2,
     {"E24", "e96"},
     {{"5k", 5000.0},
      {"20k", 20000.0},
      {"4k7", 4700.0},
      {"0.3", 0.3},
      {"2M2", 2200000.0},
      {"1017", 1017.0},
      {"1e9", 1e9}},
     {Topology::kSingle, Topology::kSeries, Topology::kParallel}},
};

INSTANTIATE_TEST_SUITE_P(Series, FindCombineJsonTest, ::testing::ValuesIn(kCombineJsonRuns),
                         [](const auto& info) { return std::string(info.param.name); });

std::string DividerFault(const std::string& line, const std::string& input, double ratio,
                         float totalMin, float totalMax, const SeriesUnderTest& series) {
  FlatJson reader(line);
  const std::optional<std::vector<JsonField>> fields = reader.Read();
  if (!fields) return "not a JSON object: " + reader.error();
  const std::string fault = FieldFault(
      *fields, {"input", "series", "ratio", "top", "bottom", "achieved", "error_percent"});
  if (!fault.empty()) return fault;
  const auto field = [&](std::size_t i) -> const JsonValue& { return (*fields)[i].value; };
  using Kind = JsonValue::Kind;
  if (field(0).kind != Kind::kString || field(0).text != input) return "input";
  if (field(1).kind != Kind::kString || field(1).text != series.name) return "series";
  if (!FigureField(field(2), ratio)) return "ratio";
  float pair[2] = {};
  for (std::size_t i = 0; i < 2; ++i) {
    const std::optional<float> part = SingleField(field(3 + i));
    if (!part || !std::binary_search(series.values.begin(), series.values.end(), *part)) {
      return (*fields)[3 + i].key + " is not a value of " + series.name;
    }
    pair[i] = *part;
  }
  const auto [top, bottom] = pair;
  const double total = Decimal(top) + Decimal(bottom);
  if (total < Decimal(totalMin) || total > Decimal(totalMax)) return "total outside the bounds";
  const double achieved = Achieved(top, bottom);
  if (!FigureField(field(5), achieved)) return "achieved is not bottom / (top + bottom)";
  if (!FigureField(field(6), (achieved - ratio) / ratio * 100, kErrorSlack)) {
    return "error_percent";
  }
  const auto best = BruteBestDivider(series.values, ratio, totalMin, totalMax);
  if (!best || best->top != top || best->bottom != bottom) {
    return best ? "not the best: that is " + RequestText(best->top) + " over " +
                      RequestText(best->bottom)
                : "no pair is within the totals";
  }
  return "";
}

struct DividerJsonRun {
  const char* name;
  std::string ratioText;
  double ratio;  // what the text stands for
  std::vector<std::string> series;
  std::vector<std::string> totals;  // the options of the totals and their values
  float totalMin;
  float totalMax;
};

void PrintTo(const DividerJsonRun& run, std::ostream* out) { *out << run.name; }

class FindDividerJsonTest : public ::testing::TestWithParam<DividerJsonRun> {};

TEST_P(FindDividerJsonTest, EachLineIsTheBestPairReadBack) {
  const DividerJsonRun& run = GetParam();
  std::vector<std::string> arguments{"--json", "--divider", run.ratioText};
  arguments.insert(arguments.end(), run.totals.begin(), run.totals.end());
  std::vector<SeriesUnderTest> series;
  for (const std::string& name : run.series) {
    series.push_back({name, PartValues(name), {}});
    arguments.push_back("-s");
    arguments.push_back(name);
  }
  const e2e::ProcessResult result = RunFind(arguments);
  ASSERT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  ASSERT_TRUE(result.output.ends_with('\n'));
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), series.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(
        DividerFault(lines[i], run.ratioText, run.ratio, run.totalMin, run.totalMax, series[i]), "")
        << lines[i];
  }
}

const DividerJsonRun kDividerJsonRuns[] = {
    {"Half", "0.5", 0.5, {"E24", "E12"}, {}, 1e3f, 1e6f},
    {"FromVoltages", "12:3.3", 3.3 / 12, {"E96", "E24", "E12"}, {}, 1e3f, 1e6f},
    {"VoltagesWithTheVForThePoint", "5V:3V3", 3.3 / 5, {"E192", "E48"}, {}, 1e3f, 1e6f},
    {"TenthWithinADecade",
     "0.1",
     0.1,
     {"E96", "E6"},
     {"--total-min", "10k", "--total-max=100k"},
     1e4f,
     1e5f},
    {"NearlyOne", "0.999", 0.999, {"E12", "E3"}, {}, 1e3f, 1e6f},
    {"NearlyZero", "1e-4", 1e-4, {"E24"}, {"--total-max", "22M"}, 1e3f, 2.2e7f},
    // Written back to twelve significant digits.
    {"RatioOfFifteenDigits", "0.123456789012345", 0.123456789012345, {"E24"}, {}, 1e3f, 1e6f},
    // Of the E24 pairs that make 1 K, 180 and 820 make either 0.18 or 0.82.
    {"OneTotalOnly",
     "0.5",
     0.5,
     {"E24", "E96"},
     {"--total-min", "1k", "--total-max", "1k"},
     1e3f,
     1e3f},
    {"EqualErrorsOnEitherSide",
     "0.5",
     0.5,
     {"E3"},
     {"--total-min", "32", "--total-max", "32"},
     32.0f,
     32.0f},
    {"NarrowTotals",
     "0.4",
     0.4,
     {"E24"},
     {"--total-min", "2.1", "--total-max", "2.15"},
     2.1f,
     2.15f},
};

INSTANTIATE_TEST_SUITE_P(Ratios, FindDividerJsonTest, ::testing::ValuesIn(kDividerJsonRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace partseek::testing
