// partseek-find --divider run as a program: the exit status and both
// streams of good and bad runs, usage errors of its options; readable and
// -q answers worked out by hand from the series; and every --json line read
// strictly and checked against the series file: the pair is of its values,
// its total within the bounds, the ratio and the error are the pair's, and
// the pair is the best there is by the documented order, found here by
// trying every pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/find_json_fields.hpp"
#include "tests/find_program.hpp"
#include "tests/flat_json.hpp"
#include "tests/search_brute_force.hpp"

namespace partseek::testing {
namespace {

const std::string kOhm = "\u03a9";

// ---------------------------------------------------------------------------
// Exit statuses and streams

class FindDividerStatusTest : public ::testing::TestWithParam<FindRun> {};

TEST_P(FindDividerStatusTest, StatusAndStreams) { ExpectFindRun(GetParam()); }

// Halving takes two equal parts, whose total nearest 31.6 K (between 1 K
// and 1 M on a logarithmic scale) is 30 K in E12 and 32 K in E24. Of E24
// the only pair with a total from 2.1 to 2.15 ohms is 1.1 and 1 ohm, whose
// ratio 1 / 2.1 is nearer 0.4 than 1.1 / 2.1 is; E3 has no such pair.
const FindRun kStatusRuns[] = {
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
     Usage("--total-min needs --divider or --feedback")},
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
    {"TotalWithoutResistance",
     {"--divider", "0.5", "--total-max"},
     "",
     2,
     "",
     Usage("--total-max needs a resistance")},
};

INSTANTIATE_TEST_SUITE_P(Runs, FindDividerStatusTest, ::testing::ValuesIn(kStatusRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Readable and -q answers

class FindDividerAnswerTest : public ::testing::TestWithParam<FindRun> {};

TEST_P(FindDividerAnswerTest, WritesTheAnswer) { ExpectFindRun(GetParam()); }

// Worked out from the series by hand:
//   Halving as above.
//   Halving with E3 and a total of 32 ohms: 22 over 10 and 10 over 22 give
//     0.3125 and 0.6875, as far from 0.5 with the same total, and the smaller
//     ratio wins.
//   12 V to 3.3 V, a ratio of 0.275: in E24 24 K over 9.1 K gives
//     91 / 331 = 0.274924 (-0.027%, 3.29909 V), a total of 33.1 K nearer
//     31.6 K than 3.31 K or 331 K; in E12 18 K over 6.8 K, 0.274194.
const FindRun kAnswers[] = {
    {"HalfByTheMiddleOfTheRange",
     {"--divider", "0.5", "-s", "E24"},
     "",
     0,
     "0.5 = ratio 0.5, total 1 k\u03a9 to 1 M\u03a9\n"
     "  E24  top 16 k\u03a9  bottom 16 k\u03a9  = 0.5  +0.00%   \u00b15%  0.475 .. 0.525\n",
     {},
     false,
     "C.UTF-8"},
    {"DividerFromVoltages",
     {"--divider", "12:3.3", "-s", "E24"},
     "",
     0,
     "12:3.3 = ratio 0.275 (3.3 V from 12 V), total 1 k\u03a9 to 1 M\u03a9\n"
     "  E24  top 24 k\u03a9  bottom 9.1 k\u03a9  = 0.274924  -0.027%   3.29909 V   \u00b15%  "
     "3.0651 .. "
     "3.5438 V\n",
     {},
     false,
     "C.UTF-8"},
    {"DividerOutsideUtf8",
     {"--divider", "0.5", "-s", "E12"},
     "",
     0,
     "0.5 = ratio 0.5, total 1 kohm to 1 Mohm\n"
     "  E12  top 15 kohm  bottom 15 kohm  = 0.5  +0.00%   +-10%  0.45 .. 0.55\n",
     {},
     false,
     "C"},
    {"QuietDivider",
     {"-q", "--divider", "0.5", "-s", "E24"},
     "",
     0,
     "16000 16000\n",
     {},
     false,
     "C.UTF-8"},
    {"QuietDividerOfTheSmallerRatio",
     {"-q", "--divider", "0.5", "-s", "E3", "--total-min", "32", "--total-max", "32"},
     "",
     0,
     "22 10\n",
     {},
     false,
     "C.UTF-8"},
    {"QuietDividerOfEachSeries",
     {"-q", "--divider", "12:3.3", "-s", "E24", "-s", "E12"},
     "",
     0,
     "24000 9100\n18000 6800\n",
     {},
     false,
     "C.UTF-8"},
};

INSTANTIATE_TEST_SUITE_P(Answers, FindDividerAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// --json, read back against the series

// `inputVolts`: the input voltage of a ratio given as voltages, or 0.
std::string DividerFault(const std::string& line, const std::string& input, double ratio,
                         double inputVolts, float totalMin, float totalMax,
                         const SeriesUnderTest& series) {
  FlatJson reader(line);
  const std::optional<std::vector<JsonField>> fields = reader.Read();
  if (!fields) return "not a JSON object: " + reader.error();
  const std::string fault =
      FieldFault(*fields, {"input", "series", "rank", "ratio", "top", "bottom", "achieved",
                           "error_percent", "vout", "tolerance_percent", "low", "high", "ratio_low",
                           "ratio_high", "vout_low", "vout_high"});
  if (!fault.empty()) return fault;
  const auto field = [&](std::size_t i) -> const JsonValue& { return (*fields)[i].value; };
  using Kind = JsonValue::Kind;
  if (field(0).kind != Kind::kString || field(0).text != input) return "input";
  if (field(1).kind != Kind::kString || field(1).text != series.name) return "series";
  if (field(2).kind != Kind::kNumber || field(2).text != "1") return "rank";
  if (!FigureField(field(3), ratio)) return "ratio";
  float pair[2] = {};
  for (std::size_t i = 0; i < 2; ++i) {
    const std::optional<float> part = SingleField(field(4 + i));
    if (!part || !std::binary_search(series.values.begin(), series.values.end(), *part)) {
      return (*fields)[4 + i].key + " is not a value of " + series.name;
    }
    pair[i] = *part;
  }
  const auto [top, bottom] = pair;
  const double total = Decimal(top) + Decimal(bottom);
  if (total < Decimal(totalMin) || total > Decimal(totalMax)) return "total outside the bounds";
  const double achieved = Achieved(top, bottom);
  if (!FigureField(field(6), achieved)) return "achieved is not bottom / (top + bottom)";
  if (!FigureField(field(7), (achieved - ratio) / ratio * 100, kErrorSlack)) {
    return "error_percent";
  }
  // The parts at the series' tolerance: the totals of both low and both
  // high, the ratios of the bottom low with the top high and the reverse.
  std::string file = series.name;
  for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const double tolerance = CustomaryTolerance(file);
  const double low = 1 - tolerance / 100;
  const double high = 1 + tolerance / 100;
  if (!FigureField(field(9), tolerance)) return "tolerance_percent";
  if (!FigureField(field(10), total * low) || !FigureField(field(11), total * high)) {
    return "low or high";
  }
  const double ratioLow = Decimal(bottom) * low / (Decimal(top) * high + Decimal(bottom) * low);
  const double ratioHigh = Decimal(bottom) * high / (Decimal(top) * low + Decimal(bottom) * high);
  if (!FigureField(field(12), ratioLow) || !FigureField(field(13), ratioHigh)) {
    return "ratio_low or ratio_high";
  }
  // The output voltages, null without voltages.
  const std::pair<std::size_t, double> outputs[] = {{8, achieved}, {14, ratioLow}, {15, ratioHigh}};
  for (const auto& [at, share] : outputs) {
    if (inputVolts == 0 ? field(at).kind != Kind::kNull
                        : !FigureField(field(at), inputVolts * share)) {
      return (*fields)[at].key;
    }
  }
  const auto best = BruteBestDividers(series.values, ratio, totalMin, totalMax, 1);
  if (best.empty() || best.front().top != top || best.front().bottom != bottom) {
    return !best.empty() ? "not the best: that is " + RequestText(best.front().top) + " over " +
                               RequestText(best.front().bottom)
                         : "no pair is within the totals";
  }
  return "";
}

// The input voltage of a ratio typed as VIN:VOUT (12:3.3, 5V:3V3); 0 for
// a plain ratio.
double InputVolts(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return 0;
  std::string in = text.substr(0, colon);
  if (in.ends_with('V') || in.ends_with('v')) in.pop_back();
  return std::stod(in);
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
    EXPECT_EQ(DividerFault(lines[i], run.ratioText, run.ratio, InputVolts(run.ratioText),
                           run.totalMin, run.totalMax, series[i]),
              "")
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
