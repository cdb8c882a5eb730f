// What partseek-find writes for scripts, read back: the -q numbers are the
// shortest decimal of exactly the single that a linear scan of the series
// file gives, with a note on standard error for each answer outside the
// range, and each
// --json line is one flat JSON object with exactly the documented fields in
// their order, never null (a request beyond the range has the neighbours of
// its end), and numbers that agree with the same scan. Also the examples of the manual page, run
// as written there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lookup/series_file.hpp"
#include "lookup/series_kind.hpp"
#include "lookup/standard_value_search.hpp"
#include "tests/built_series_directory.hpp"
#include "tests/find_json_fields.hpp"
#include "tests/find_program.hpp"
#include "tests/flat_json.hpp"
#include "tests/series_tables.hpp"

#ifndef PARTSEEK_FIND_MANUAL_PAGE
#error "PARTSEEK_FIND_MANUAL_PAGE names the source of the manual page of partseek-find"
#endif

namespace partseek::testing {
namespace {
constexpr int kIecRecordLength = 8;
constexpr std::uint64_t kSeed = 0xf1d0'5eed'0000'0002;
constexpr int kReportedMismatches = 5;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The ranges the IEC series answer from: 1 mohm to 1 Tohm, 0.1 pF to 1 F.
constexpr float kLowestResistance = 1e-3f;
constexpr float kHighestResistance = 1e12f;
constexpr float kLowestCapacitance = 1e-13f;
constexpr float kHighestCapacitance = 1.0f;

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// The values of a series file between two singles, ends included, as
// singles, decoded byte by byte.
std::vector<float> FileValues(const std::string& file, int recordLength, float lower, float upper) {
  std::vector<float> values;
  for (const double value : RecordValues(FileBytes(kSeriesDirectory / file), recordLength)) {
    const auto single = static_cast<float>(value);
    if (single >= lower && single <= upper) values.push_back(single);
  }
  return values;
}

// What a request gets from a list of values, by looking at every one: the
// nearest value in singles, a tie to the lower, the first or the last
// beyond the ends; the largest at or below and the smallest at or above.
struct Scanned {
  float nearest = 0;
  std::optional<float> below;
  std::optional<float> above;
};

Scanned Scan(const std::vector<float>& values, float request) {
  Scanned scanned;
  std::optional<float> over;  // the smallest value strictly above
  float lowest = kInfinity;
  float highest = -kInfinity;
  for (const float value : values) {
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    if (value <= request && (!scanned.below || value > *scanned.below)) scanned.below = value;
    if (value >= request && (!scanned.above || value < *scanned.above)) scanned.above = value;
    if (value > request && (!over || value < *over)) over = value;
  }
  if (!scanned.below) {
    scanned.nearest = lowest;
  } else if (!over) {
    scanned.nearest = highest;
  } else {
    const float distanceAbove = *over - request;
    const float distanceBelow = request - *scanned.below;
    scanned.nearest = distanceAbove < distanceBelow ? *over : *scanned.below;
  }
  return scanned;
}

// Requests as texts with the singles they read as: the given texts, the
// midpoints of neighbouring values, and random singles spread evenly in
// magnitude between `low` and `high`.
struct Requests {
  std::vector<std::string> texts;
  std::vector<float> values;

  void Add(const std::string& text, float value) {
    texts.push_back(text);
    values.push_back(value);
  }
  void Add(float value) { Add(RequestText(value), value); }
  std::string Input() const {
    std::string input;
    for (const std::string& text : texts) input += text + "\n";
    return input;
  }
};

Requests MakeRequests(const std::vector<std::string>& texts, const std::vector<float>& values,
                      double low, double high, int randomCount, std::uint64_t seed) {
  Requests requests;
  for (const std::string& text : texts) {
    requests.Add(text, static_cast<float>(std::strtod(text.c_str(), nullptr)));
  }
  for (std::size_t i = 1; i < values.size(); ++i) {
    requests.Add(static_cast<float>((static_cast<double>(values[i - 1]) + values[i]) / 2));
  }
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> exponent(std::log10(low), std::log10(high));
  for (int i = 0; i < randomCount; ++i) {
    requests.Add(static_cast<float>(std::pow(10.0, exponent(random))));
  }
  return requests;
}

// ---------------------------------------------------------------------------
// -q

struct QuietRun {
  const char* name;
  bool capacitance;
  // The E96 values given as typed: mantissas times powers of ten.
  int firstDecade;
  int lastDecade;
  int lastMantissa;
  double low;  // of the random requests
  double high;
  // The ends of the range as the readable form writes them.
  std::string lowerText;
  std::string upperText;
};

void PrintTo(const QuietRun& value, std::ostream* out) { *out << value.name; }

class FindQuietTest : public ::testing::TestWithParam<QuietRun> {};

TEST_P(FindQuietTest, NumbersReadBackToTheNearestValue) {
  const QuietRun& run = GetParam();
  const std::vector<float> values =
      run.capacitance
          ? FileValues("E96.DAT", kIecRecordLength, kLowestCapacitance, kHighestCapacitance)
          : FileValues("E96.DAT", kIecRecordLength, kLowestResistance, kHighestResistance);
  ASSERT_GT(values.size(), 600u);
  const Requests requests =
      MakeRequests(DecadeTexts(kE96, 3, run.firstDecade, run.lastDecade, run.lastMantissa), values,
                   run.low, run.high, 1500, kSeed + run.capacitance);
  std::vector<std::string> arguments{"-q", "-s", "E96"};
  if (run.capacitance) arguments.push_back("-c");
  const e2e::ProcessResult result = RunFind(arguments, requests.Input());
  ASSERT_EQ(result.exitStatus, 0) << result.errors;
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), requests.values.size());
  int wrong = 0;
  // A request beyond an end is answered with that end, and said so.
  std::string notes;
  const std::string range = "E96 (" + run.lowerText + " to " + run.upperText + ")";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float request = requests.values[i];
    if (request < values.front() || request > values.back()) {
      notes += "partseek-find: line " + std::to_string(i + 1) + ": '" + requests.texts[i] +
               "': outside " + range + "; answered with " +
               (request < values.front() ? run.lowerText : run.upperText) + "\n";
    }
    const float expected = Scan(values, request).nearest;
    const std::optional<float> read = ParsedSingle(lines[i]);
    if (lines[i] == ShortestText(expected) && read && Bits(*read) == Bits(expected)) continue;
    if (++wrong <= kReportedMismatches) {
      ADD_FAILURE() << "request " << requests.texts[i] << ": expected " << ShortestText(expected)
                    << ", got " << lines[i];
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << lines.size();
  EXPECT_NE(notes, "") << "no request beyond an end";
  EXPECT_EQ(result.errors, notes);
}

const QuietRun kQuietRuns[] = {
    {"Resistances", false, -3, 12, 100, 1e-4, 1e13, "1 m\u03a9", "1 T\u03a9"},
    {"Capacitances", true, -13, -6, 100, 1e-14, 10, "0.1 pF", "1 F"},
};

INSTANTIATE_TEST_SUITE_P(Series, FindQuietTest, ::testing::ValuesIn(kQuietRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// --json

constexpr const char* kJsonKeys[] = {"input",
                                     "quantity",
                                     "value",
                                     "series",
                                     "standard",
                                     "standard_error_percent",
                                     "below",
                                     "below_error_percent",
                                     "above",
                                     "above_error_percent",
                                     "tolerance_percent",
                                     "low",
                                     "high",
                                     "in_range"};

// A series as a JSON answer uses it: the values its neighbours come from,
// the range, and the rule its standard value follows.
struct SeriesModel {
  std::string name;  // as given to -s
  std::vector<float> values;
  float lower;
  float upper;
  std::optional<SeriesKind> program;
  double tolerance;  // in percent, of every part
};

SeriesModel IecModel(const std::string& name, const std::string& file, bool capacitance) {
  SeriesModel model{
      name,
      capacitance ? FileValues(file, kIecRecordLength, kLowestCapacitance, kHighestCapacitance)
                  : FileValues(file, kIecRecordLength, kLowestResistance, kHighestResistance),
      0,
      0,
      std::nullopt,
      CustomaryTolerance(file.substr(0, file.find('.')))};
  model.lower = *std::min_element(model.values.begin(), model.values.end());
  model.upper = *std::max_element(model.values.begin(), model.values.end());
  return model;
}

// partseek's own series: its bounds are its range, and every value of its
// file may be a neighbour, as a bound may lie between two of them.
SeriesModel ProgramModel(const std::string& name, SeriesKind kind) {
  const SeriesFileFacts& layout = FactsOf(kind);
  const DesignedBounds bounds = BoundsAsDesigned(kind);
  // Its resistors are of the tolerance it is named by, its
  // potentiometers 20 % and its capacitors 10 %.
  const double tolerance = kind == SeriesKind::kOnePercentResistor    ? 1
                           : kind == SeriesKind::kFivePercentResistor ? 5
                           : kind == SeriesKind::kTenPercentResistor  ? 10
                           : kind == SeriesKind::kPotentiometer       ? 20
                                                                      : 10;
  return {name,         FileValues(layout.file, layout.recordLength, 0, kInfinity),
          bounds.lower, bounds.upper,
          kind,         tolerance};
}

// The error of a value against the request, both the decimals the line
// gives them, to twelve significant digits.
bool ErrorMatches(const std::string& text, float value, float request) {
  const double asked = WrittenDecimal(request);
  return FigureMatches(text, (WrittenDecimal(value) - asked) / asked * 100);
}

// Checks one line against the model; returns what is wrong, or nothing.
std::string LineFault(const std::string& line, const std::string& input, bool capacitance,
                      float request, const SeriesModel& series) {
  FlatJson reader(line);
  const std::optional<std::vector<JsonField>> fields = reader.Read();
  if (!fields) return "not a JSON object: " + reader.error();
  if (fields->size() != std::size(kJsonKeys)) return "fields: " + std::to_string(fields->size());
  for (std::size_t i = 0; i < fields->size(); ++i) {
    if ((*fields)[i].key != kJsonKeys[i])
      return "field " + (*fields)[i].key + " in place of " + kJsonKeys[i];
  }
  const auto field = [&](std::size_t i) -> const JsonValue& { return (*fields)[i].value; };
  using Kind = JsonValue::Kind;
  const auto isString = [&](std::size_t i, const std::string& text) {
    return field(i).kind == Kind::kString && field(i).text == text;
  };
  // The shortest decimal of the single.
  const auto isSingle = [&](std::size_t i, float value) {
    const std::optional<float> read =
        field(i).kind == Kind::kNumber ? ParsedSingle(field(i).text) : std::nullopt;
    return read && Bits(*read) == Bits(value) && field(i).text == ShortestText(value);
  };
  if (!isString(0, input)) return "input";
  if (!isString(1, capacitance ? "capacitance" : "resistance")) return "quantity";
  if (!isSingle(2, request)) return "value";
  if (!isString(3, series.name)) return "series";

  const float standard = series.program ? StandardValue(*series.program, request, kSeriesDirectory)
                                        : Scan(series.values, request).nearest;
  // The neighbours are those of the request placed in the range: at the
  // end it lies beyond. The potentiometers' next-higher rule has its
  // answer above.
  const Scanned beside = Scan(series.values, std::clamp(request, series.lower, series.upper));
  const std::optional<float> above =
      series.program == SeriesKind::kPotentiometer ? standard : beside.above;
  const std::optional<float> expected[] = {standard, beside.below, above};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::size_t at = 4 + 2 * k;
    const std::string& key = (*fields)[at].key;
    if (!expected[k]) {
      if (field(at).kind != Kind::kNull || field(at + 1).kind != Kind::kNull) {
        return key + " and its error must be null";
      }
      continue;
    }
    if (!isSingle(at, *expected[k])) {
      return key + " is not " + RequestText(*expected[k]);
    }
    if (field(at + 1).kind != Kind::kNumber ||
        !ErrorMatches(field(at + 1).text, *expected[k], request)) {
      return key + " error " + field(at + 1).text;
    }
  }
  // The standard value at the series' tolerance.
  const double value = WrittenDecimal(standard);
  if (field(10).kind != Kind::kNumber || !FigureMatches(field(10).text, series.tolerance)) {
    return "tolerance_percent";
  }
  if (field(11).kind != Kind::kNumber ||
      !FigureMatches(field(11).text, value * (1 - series.tolerance / 100)) ||
      field(12).kind != Kind::kNumber ||
      !FigureMatches(field(12).text, value * (1 + series.tolerance / 100))) {
    return "low or high";
  }
  const bool inRange = request >= series.lower && request <= series.upper;
  if (field(13).kind != (inRange ? Kind::kTrue : Kind::kFalse)) return "in_range";
  return "";
}

struct JsonRun {
  const char* name;
  bool capacitance;
  std::vector<SeriesModel> (*series)();
  // Values in the notation, with the amounts they stand for.
  std::vector<std::pair<std::string, double>> typed;
  double low;  // of the random requests
  double high;
};

void PrintTo(const JsonRun& value, std::ostream* out) { *out << value.name; }

class FindJsonTest : public ::testing::TestWithParam<JsonRun> {};

TEST_P(FindJsonTest, EachLineIsOneObjectOfTheAnswer) {
  const JsonRun& run = GetParam();
  const std::vector<SeriesModel> series = run.series();
  Requests requests;
  for (const auto& [text, amount] : run.typed) requests.Add(text, static_cast<float>(amount));
  // Every series' ends, the values beside them, and beyond them.
  for (const SeriesModel& model : series) {
    for (const float end : {model.lower, model.upper}) {
      for (const float request :
           {end, std::nextafter(end, 0.0f), std::nextafter(end, kInfinity), end / 3, end * 3}) {
        requests.Add(request);
      }
    }
  }
  const Requests spread =
      MakeRequests({}, {}, run.low, run.high, 400, kSeed + 10 + run.capacitance);
  for (const float request : spread.values) requests.Add(request);

  std::vector<std::string> arguments{"--json"};
  if (run.capacitance) arguments.push_back("-c");
  for (const SeriesModel& model : series) {
    arguments.push_back("-s");
    arguments.push_back(model.name);
  }
  const e2e::ProcessResult result = RunFind(arguments, requests.Input());
  ASSERT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), requests.values.size() * series.size());
  ASSERT_EQ(result.output.back(), '\n');
  int wrong = 0;
  int nulls = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t request = i / series.size();
    const SeriesModel& model = series[i % series.size()];
    const std::string fault = LineFault(lines[i], requests.texts[request], run.capacitance,
                                        requests.values[request], model);
    nulls += lines[i].find("null") != std::string::npos;
    if (fault.empty()) continue;
    if (++wrong <= kReportedMismatches) {
      ADD_FAILURE() << model.name << ", request "
                    << ::testing::PrintToString(requests.texts[request]) << ": " << fault << "\n"
                    << lines[i];
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << lines.size();
  EXPECT_EQ(nulls, 0) << "a request without a neighbour";
}

const JsonRun kJsonRuns[] = {
    {"Resistances",
     false,
     [] {
       // Names as given, in whatever case.
       return std::vector<SeriesModel>{IecModel("e96", "E96.DAT", false),
                                       IecModel("E12", "E12.DAT", false),
                                       ProgramModel("POT", SeriesKind::kPotentiometer)};
     },
     {{"4k7", 4700},
      {"4k7\t", 4700},
      {"4.7 k\u03a9", 4700},
      {"R47", 0.47},
      {"2M2", 2.2e6},
      {"0.5", 0.5},
      {"1e9", 1e9}},
     1e-4,
     1e13},
    {"Capacitances",
     true,
     [] {
       return std::vector<SeriesModel>{IecModel("E6", "E6.DAT", true),
                                       IecModel("E192", "E192.DAT", true),
                                       ProgramModel("cap", SeriesKind::kCapacitor)};
     },
     {{"100n", 1e-7}, {"4.7\u00b5F", 4.7e-6}, {"4n7", 4.7e-9}, {"10p", 1e-11}, {"0.47", 0.47}},
     1e-14,
     10},
};

INSTANTIATE_TEST_SUITE_P(Series, FindJsonTest, ::testing::ValuesIn(kJsonRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The manual page

// A command of the EXAMPLES and what the page shows it writing, with the
// file it reads where the page shows one first ("$ cat NAME").
struct Example {
  std::vector<std::string> arguments;
  std::string output;
  std::string fileName;
  std::string file;
};

// The page's text in a no-fill example, its escapes resolved; the test
// fails on an escape it does not know rather than guess it.
std::string Unescaped(const std::string& line) {
  static const std::pair<std::string_view, std::string_view> kEscapes[] = {{"\\-", "-"},
                                                                           {"\\(*W", "\u03a9"},
                                                                           {"\\(*m", "\u03bc"},
                                                                           {"\\[u2225]", "\u2225"},
                                                                           {"\\[u00B5]", "\u00b5"},
                                                                           {"\\(+-", "\u00b1"},
                                                                           {"\\&", ""},
                                                                           {"\\e", "\\"}};
  std::string text;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] != '\\') {
      text += line[at++];
      continue;
    }
    bool known = false;
    for (const auto& [escape, meaning] : kEscapes) {
      if (std::string_view(line).substr(at, escape.size()) == escape) {
        text += meaning;
        at += escape.size();
        known = true;
        break;
      }
    }
    if (!known) {
      ADD_FAILURE() << "an escape the test does not know in: " << line;
      return line;
    }
  }
  return text;
}

// Every .EX block that starts with "$ partseek-find" and shows output. The
// JSON example is one line broken for the page.
std::vector<Example> ManualExamples() {
  std::ifstream page(PARTSEEK_FIND_MANUAL_PAGE);
  if (!page) throw std::runtime_error("cannot read " + std::string(PARTSEEK_FIND_MANUAL_PAGE));
  std::vector<Example> examples;
  std::vector<std::string> block;
  bool inExample = false;
  for (std::string line; std::getline(page, line);) {
    if (line == ".EX") {
      inExample = true;
      block.clear();
    } else if (line == ".EE") {
      inExample = false;
      Example example;
      // A file shown before the command, which the command names.
      if (!block.empty() && block[0].starts_with("$ cat ")) {
        example.fileName = block[0].substr(6);
        std::size_t at = 1;
        for (; at < block.size() && !block[at].starts_with("$ "); ++at) {
          example.file += block[at] + "\n";
        }
        block.erase(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(at));
      }
      if (block.size() < 2 || !block[0].starts_with("$ partseek-find")) continue;
      std::istringstream words(block[0].substr(2));
      words.ignore(std::numeric_limits<std::streamsize>::max(), ' ');
      for (std::string word; words >> word;) example.arguments.push_back(word);
      const bool json = std::find(example.arguments.begin(), example.arguments.end(), "--json") !=
                        example.arguments.end();
      for (std::size_t i = 1; i < block.size(); ++i) {
        example.output += block[i];
        if (!json) example.output += '\n';
      }
      if (json) example.output += '\n';
      examples.push_back(std::move(example));
    } else if (inExample) {
      block.push_back(Unescaped(line));
    }
  }
  return examples;
}

TEST(FindManualPage, ExamplesWriteWhatThePageShows) {
  const std::vector<Example> examples = ManualExamples();
  ASSERT_GE(examples.size(), 4u);
  for (const Example& example : examples) {
    std::string command = "partseek-find";
    for (const std::string& word : example.arguments) command += " " + word;
    SCOPED_TRACE(command);
    std::vector<std::string> arguments = example.arguments;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("partseek-manual-" + std::to_string(getpid()) + "-" + example.fileName);
    if (!example.fileName.empty()) {
      std::ofstream(file, std::ios::binary) << example.file;
      std::replace(arguments.begin(), arguments.end(), example.fileName, file.string());
    }
    const e2e::ProcessResult result = RunFind(arguments);
    if (!example.fileName.empty()) std::filesystem::remove(file);
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.output, example.output);
  }
}

}  // namespace
}  // namespace partseek::testing
