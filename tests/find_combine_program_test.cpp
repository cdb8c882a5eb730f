// partseek-find --combine run as a program: the exit status and both
// streams of good and bad runs; readable and -q answers worked out by hand
// from the series; and every --json line read strictly and checked against
// the series file: the parts are its values in formula order, the result is
// their value by the formula, the error is the result's, and the answer is
// the best there is by the documented order, found here by trying every
// combination.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/find_json_fields.hpp"
#include "tests/find_program.hpp"
#include "tests/flat_json.hpp"
#include "tests/search_brute_force.hpp"

namespace partseek::testing {
namespace {

constexpr std::uint64_t kSeed = 0xc0b1'4e00'0000'0003;
constexpr int kReportedMismatches = 5;
const std::string kOhm = "\u03a9";

// ---------------------------------------------------------------------------
// Exit statuses and streams

class FindCombineStatusTest : public ::testing::TestWithParam<FindRun> {};

TEST_P(FindCombineStatusTest, StatusAndStreams) { ExpectFindRun(GetParam()); }

const std::string kParts = "--combine takes 2 or 3 parts";

// E12 makes 5 K only as 10 K in parallel with 10 K, and 20 K as 10 K and
// 10 K in series; E24 makes 5 K as 3 K + 2 K.
const FindRun kStatusRuns[] = {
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
    // Capacitances are combined from the capacitor series, E12 and E6 by
    // default, which hold 100 nF and 100 uF themselves.
    {"CombineCapacitanceByItsUnit",
     {"-q", "--combine", "2", "100n"},
     "",
     0,
     "single 1e-07\nsingle 1e-07\n",
     {}},
    {"CombineCapacitanceByTheFlag",
     {"-q", "--combine", "2", "-c", "0.0001"},
     "",
     0,
     "single 1e-04\nsingle 1e-04\n",
     {}},
    {"CombineCapacitanceAmongResistances",
     {"-q", "--combine", "2", "-s", "E12", "5k", "100n", "20k"},
     "",
     0,
     "parallel 10000 10000\nsingle 1e-07\nseries 10000 10000\n",
     {}},
    {"CombineFromStandardInput",
     {"-q", "--combine", "2", "-s", "E12"},
     "5k\n100n\n20k\n",
     0,
     "parallel 10000 10000\nsingle 1e-07\nseries 10000 10000\n",
     {}},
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
     {Refused("5k", "a resistance, but cap holds capacitors")}},
    {"CombineWithoutNumber",
     {"5k", "--combine"},
     "",
     2,
     "",
     Usage("--combine needs a number of parts")},
};

INSTANTIATE_TEST_SUITE_P(Runs, FindCombineStatusTest, ::testing::ValuesIn(kStatusRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Readable and -q answers

class FindCombineAnswerTest : public ::testing::TestWithParam<FindRun> {};

TEST_P(FindCombineAnswerTest, WritesTheAnswer) { ExpectFindRun(GetParam()); }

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
// Each line ends in the range of the parts at the series' tolerance: for
// 10k || 10k of E12 at 10 %, 9k || 9k to 11k || 11k.
const FindRun kAnswers[] = {
    {"ParallelPair",
     {"--combine", "2", "-s", "E12", "5k"},
     "",
     0,
     "5k = 5 k\u03a9\n"
     "  E12  10 k\u03a9 \u2225 10 k\u03a9  = 5 k\u03a9  +0.00%   \u00b110%  4.5 .. 5.5 k\u03a9\n",
     {},
     false,
     "C.UTF-8"},
    {"ThreeInSeries",
     {"--combine", "3", "-s", "E24", "5.58k"},
     "",
     0,
     "5.58k = 5.58 k\u03a9\n"
     "  E24  2.7 k\u03a9 + 2.2 k\u03a9 + 680 \u03a9  = 5.58 k\u03a9  +0.00%   \u00b15%  5.301 .. "
     "5.859 "
     "k\u03a9\n",
     {},
     false,
     "C.UTF-8"},
    {"EachDefaultSeriesInColumns",
     {"--combine", "2", "5k"},
     "",
     0,
     "5k = 5 k\u03a9\n"
     "  E96  2.74 k\u03a9 + 2.26 k\u03a9  = 5 k\u03a9  +0.00%   \u00b11%   4.95 .. 5.05 k\u03a9\n"
     "  E24  3 k\u03a9 + 2 k\u03a9        = 5 k\u03a9  +0.00%   \u00b15%   4.75 .. 5.25 k\u03a9\n"
     "  E12  10 k\u03a9 \u2225 10 k\u03a9      = 5 k\u03a9  +0.00%   \u00b110%  4.5 .. 5.5 "
     "k\u03a9\n",
     {},
     false,
     "C.UTF-8"},
    {"CombineOutsideUtf8",
     {"--combine", "2", "-s", "E12", "5k"},
     "",
     0,
     "5k = 5 kohm\n"
     "  E12  10 kohm || 10 kohm  = 5 kohm  +0.00%   +-10%  4.5 .. 5.5 kohm\n",
     {},
     false,
     "C"},
    {"SeriesParallelOutsideUtf8",
     {"--combine", "3", "-s", "E3", "1235"},
     "",
     0,
     "1235 = 1.235 kohm\n"
     "  E3  1 kohm + (470 ohm || 470 ohm)  = 1.235 kohm  +0.00%   +-20%  988 ohm .. 1.482 kohm\n",
     {},
     false,
     "C"},
    {"QuietParallel",
     {"-q", "--combine", "2", "-s", "E12", "5k"},
     "",
     0,
     "parallel 10000 10000\n",
     {},
     false,
     "C.UTF-8"},
    {"QuietSeries",
     {"-q", "--combine", "3", "-s", "E24", "5.58k"},
     "",
     0,
     "series 2700 2200 680\n",
     {},
     false,
     "C.UTF-8"},
    {"QuietSeriesParallel",
     {"-q", "--combine", "3", "-s", "E3", "1235"},
     "",
     0,
     "series-parallel 1000 470 470\n",
     {},
     false,
     "C.UTF-8"},
    {"QuietSmallerValue",
     {"-q", "--combine", "2", "-s", "E24", "1017"},
     "",
     0,
     "series 1000 16\n",
     {},
     false,
     "C.UTF-8"},
    {"QuietSingle",
     {"-q", "--combine=3", "-s", "E12"},
     "4k7\n",
     0,
     "single 4700\n",
     {},
     false,
     "C.UTF-8"},
    {"QuietBatch",
     {"-q", "--combine", "2", "-s", "E12"},
     "5k\n20k\r\n4k7",
     0,
     "parallel 10000 10000\nseries 10000 10000\nsingle 4700\n",
     {},
     false,
     "C.UTF-8"},
};

INSTANTIATE_TEST_SUITE_P(Answers, FindCombineAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// --json, read back against the series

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

// The value of a combination of resistors whose parts are each their
// decimal times `factor`.
double ScaledValue(Topology shape, int count, const std::array<float, 3>& parts, double factor) {
  std::array<double, 3> v{};
  for (std::size_t i = 0; i < 3; ++i) v[i] = Decimal(parts[i]) * factor;
  switch (shape) {
    case Topology::kSingle: return v[0];
    case Topology::kSeries: return count == 2 ? v[0] + v[1] : v[0] + v[1] + v[2];
    case Topology::kParallel:
      return count == 2 ? 1 / (1 / v[0] + 1 / v[1]) : 1 / (1 / v[0] + 1 / v[1] + 1 / v[2]);
    case Topology::kSeriesParallel: return v[0] + 1 / (1 / v[1] + 1 / v[2]);
    case Topology::kParallelSeries: return 1 / (1 / v[0] + 1 / (v[1] + v[2]));
  }
  return 0;
}

// Checks one --combine line; returns what is wrong, or nothing. The shape
// of each right line is added to `shapes`.
std::string CombinationFault(const std::string& line, const std::string& input, float request,
                             const SeriesUnderTest& series, int mostParts,
                             std::set<Topology>& shapes) {
  FlatJson reader(line, FlatJson::Arrays::kOfScalars);
  const std::optional<std::vector<JsonField>> fields = reader.Read();
  if (!fields) return "not a JSON object: " + reader.error();
  const std::string fault =
      FieldFault(*fields, {"input", "value", "series", "rank", "combination", "topology", "parts",
                           "result", "error_percent", "tolerance_percent", "low", "high"});
  if (!fault.empty()) return fault;
  const auto field = [&](std::size_t i) -> const JsonValue& { return (*fields)[i].value; };
  using Kind = JsonValue::Kind;
  if (field(0).kind != Kind::kString || field(0).text != input) return "input";
  const std::optional<float> value = SingleField(field(1));
  if (!value || *value != request) return "value";
  if (field(2).kind != Kind::kString || field(2).text != series.name) return "series";
  if (field(3).kind != Kind::kNumber || field(3).text != "1") return "rank";

  const auto named = std::find(std::begin(kShapeNames), std::end(kShapeNames), field(5).text);
  if (field(5).kind != Kind::kString || named == std::end(kShapeNames)) return "topology";
  const auto shape = static_cast<Topology>(named - std::begin(kShapeNames));
  const JsonValue& partList = field(6);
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
      field(4).kind == Kind::kString ? FormulaShape(field(4).text, shown) : std::nullopt;
  if (!formula || *formula != ExpectedFormulaShape(shape, count)) return "combination's shape";
  // Each part shown as its decimal itself, not rounded.
  for (int i = 0; i < count; ++i) {
    const double part = Decimal(parts[static_cast<std::size_t>(i)]);
    if (std::fabs(shown[static_cast<std::size_t>(i)] - part) > part * 1e-15) {
      return "combination shows another part";
    }
  }

  const double result = FormulaValue(shape, Quantity::kResistance, count, parts);
  if (!FigureField(field(7), result)) return "result is not the parts' value";
  // Against the request as the line gives it.
  const double asked = WrittenDecimal(request);
  if (!FigureField(field(8), (result - asked) / asked * 100, kErrorSlack)) {
    return "error_percent";
  }
  // Every part of a series at its tolerance, all low and all high.
  std::string file = series.name;
  for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const double tolerance = CustomaryTolerance(file);
  if (!FigureField(field(9), tolerance)) return "tolerance_percent";
  if (!FigureField(field(10), ScaledValue(shape, count, parts, 1 - tolerance / 100)) ||
      !FigureField(field(11), ScaledValue(shape, count, parts, 1 + tolerance / 100))) {
    return "low or high";
  }

  const Combination best =
      BruteBestCombinations(series.everyCombination, request, mostParts, 1).front();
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
    series.push_back(
        {name, values, EveryCombination(values, Quantity::kResistance, run.mostParts)});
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

}  // namespace
}  // namespace partseek::testing
