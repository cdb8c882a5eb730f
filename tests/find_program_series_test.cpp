// partseek-find on its series files. partseek's own five series, asked
// through the command, give what partseek's own search gives for the same
// request; between partseek's bounds, E96, E24 and E12 give what its 1%, 5%
// and 10% series give; the IEC series end at 1 mohm and 1 Tohm, 0.1 pF and
// 1 F; a capacitance is answered from E12 and E6 by default. And a series
// file that cannot be read, in a copy of the installed tree, ends the
// program with status 1 and one line naming the file, while a run that
// needs no such file still answers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lookup/series_file.hpp"
#include "lookup/series_kind.hpp"
#include "lookup/standard_value_search.hpp"
#include "tests/built_series_directory.hpp"
#include "tests/find_program.hpp"
#include "tests/series_fixtures.hpp"
#include "tests/series_tables.hpp"

namespace partseek::testing {
namespace {

namespace fs = std::filesystem;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kReportedMismatches = 5;
// Of a long series, the values at both ends and every few between them.
constexpr std::size_t kEndValues = 40;
constexpr std::size_t kStride = 5;

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// The ends of a range, as singles and as the readable form writes them.
struct Range {
  float lower;
  float upper;
  const char* lowerText;
  const char* upperText;
};

struct OwnSeries {
  const char* name;  // as given to -s
  SeriesKind kind;
  const char* ends[2];  // its bounds as the readable form writes them
  const char* iecName;  // the IEC series giving the same answers between the bounds, if any
  Range iec;            // that series' range
};

void PrintTo(const OwnSeries& value, std::ostream* out) { *out << value.name; }

// The requests about the file's values and the series' bounds: each value
// and the singles either side, the midpoint of each with the next and the
// singles either side, the bounds and theirs, and requests far beyond them.
std::vector<float> RequestsAbout(SeriesKind kind) {
  std::vector<float> values;
  for (const double value :
       RecordValues(FileBytes(kSeriesDirectory / FactsOf(kind).file), FactsOf(kind).recordLength)) {
    values.push_back(static_cast<float>(value));
  }
  std::vector<float> requests;
  const auto withNeighbours = [&](float value) {
    requests.push_back(std::nextafter(value, 0.0f));
    requests.push_back(value);
    requests.push_back(std::nextafter(value, kInfinity));
  };
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i >= kEndValues && i + kEndValues < values.size() && i % kStride != 0) continue;
    withNeighbours(values[i]);
    if (i + 1 < values.size()) {
      withNeighbours(static_cast<float>((static_cast<double>(values[i]) + values[i + 1]) / 2));
    }
  }
  const DesignedBounds bounds = BoundsAsDesigned(kind);
  for (const float bound : {bounds.lower, bounds.upper}) withNeighbours(bound);
  for (const float factor : {1e-6f, 0.1f, 0.5f}) requests.push_back(bounds.lower * factor);
  for (const float factor : {2.0f, 10.0f, 1e6f}) requests.push_back(bounds.upper * factor);
  return requests;
}

class FindOwnSeriesTest : public ::testing::TestWithParam<OwnSeries> {};

TEST_P(FindOwnSeriesTest, AnswersAsThePrograms) {
  const OwnSeries& series = GetParam();
  const std::vector<float> requests = RequestsAbout(series.kind);
  std::string input;
  for (const float request : requests) input += RequestText(request) + "\n";
  std::vector<std::string> arguments{"-q", "-s", series.name};
  if (series.kind == SeriesKind::kCapacitor) arguments.push_back("-c");
  if (series.iecName) {
    arguments.push_back("-s");
    arguments.push_back(series.iecName);
  }
  const std::size_t perRequest = series.iecName ? 2 : 1;
  const e2e::ProcessResult result = RunFind(arguments, input);
  ASSERT_EQ(result.exitStatus, 0) << result.errors;
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), requests.size() * perRequest);

  const DesignedBounds bounds = BoundsAsDesigned(series.kind);
  const Range own{bounds.lower, bounds.upper, series.ends[0], series.ends[1]};
  int wrong = 0;
  int between = 0;
  const auto compare = [&](float request, const std::string& line, float expected,
                           const char* what) {
    const std::optional<float> read = ParsedSingle(line);
    if (line == ShortestText(expected) && read && Bits(*read) == Bits(expected)) return;
    if (++wrong <= kReportedMismatches) {
      ADD_FAILURE() << what << ", request " << RequestText(request) << ": expected "
                    << ShortestText(expected) << ", got " << line;
    }
  };
  // A request beyond a series' range is answered with an end of it, which
  // -q says beside the number.
  std::string notes;
  const auto note = [&](std::size_t line, float request, const char* name, const Range& range,
                        float answer) {
    if (request >= range.lower && request <= range.upper) return;
    const bool lower = Bits(answer) == Bits(range.lower);
    EXPECT_TRUE(lower || Bits(answer) == Bits(range.upper))
        << name << ", request " << RequestText(request) << ": answered inside the range";
    notes += "partseek-find: line " + std::to_string(line) + ": '" + RequestText(request) +
             "': outside " + name + " (" + range.lowerText + " to " + range.upperText +
             "); answered with " + (lower ? range.lowerText : range.upperText) + "\n";
  };
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const float request = requests[i];
    const float expected = StandardValue(series.kind, request, kSeriesDirectory);
    compare(request, lines[i * perRequest], expected, series.name);
    note(i + 1, request, series.name, own, expected);
    if (!series.iecName) continue;
    const std::string& iecLine = lines[i * perRequest + 1];
    if (request >= bounds.lower && request <= bounds.upper) {
      ++between;
      compare(request, iecLine, expected, series.iecName);
    }
    const std::optional<float> iecAnswer = ParsedSingle(iecLine);
    ASSERT_TRUE(iecAnswer) << iecLine;
    note(i + 1, request, series.iecName, series.iec, *iecAnswer);
  }
  EXPECT_EQ(wrong, 0) << "of " << requests.size() << " requests";
  EXPECT_EQ(result.errors, notes);
  EXPECT_GT(requests.size(), 100u);
  if (series.iecName) {
    EXPECT_GT(between, 100);
  }
}

const OwnSeries kOwnSeries[] = {
    {"1%",
     SeriesKind::kOnePercentResistor,
     {"1 \u03a9", "22.1 M\u03a9"},
     "E96",
     {1e-3f, 1e12f, "1 m\u03a9", "1 T\u03a9"}},
    {"5%",
     SeriesKind::kFivePercentResistor,
     {"2.7 \u03a9", "22 M\u03a9"},
     "E24",
     {1e-3f, 1e12f, "1 m\u03a9", "1 T\u03a9"}},
    {"10%",
     SeriesKind::kTenPercentResistor,
     {"2.7 \u03a9", "22 M\u03a9"},
     "E12",
     {1e-3f, 1e12f, "1 m\u03a9", "1 T\u03a9"}},
    {"pot", SeriesKind::kPotentiometer, {"10 \u03a9", "2 M\u03a9"}, nullptr, {}},
    {"cap", SeriesKind::kCapacitor, {"5 pF", "10 mF"}, nullptr, {}},
};

INSTANTIATE_TEST_SUITE_P(Series, FindOwnSeriesTest, ::testing::ValuesIn(kOwnSeries),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           if (name.back() == '%') name.back() = 'P';
                           return name;
                         });

// The IEC series answer resistances from 1 mohm to 1 Tohm, capacitances from
// 0.1 pF to 1 F, in every decade of each: a request at an end gets it, and
// so does one beyond it.
class FindIecEndsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FindIecEndsTest, RequestsAtOrBeyondGetTheEnds) {
  const char* name = GetParam();
  struct Asked {
    std::vector<std::string> arguments;
    std::vector<float> answers;
  };
  const Asked runs[] = {
      {{"-q", "-s", name, "1e-4", "1e-3", "1e12", "1e13"}, {1e-3f, 1e-3f, 1e12f, 1e12f}},
      {{"-q", "-c", "-s", name, "1e-14", "1e-13", "1", "2"}, {1e-13f, 1e-13f, 1.0f, 1.0f}},
  };
  for (const Asked& asked : runs) {
    const e2e::ProcessResult result = RunFind(asked.arguments);
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const std::vector<std::string> lines = Lines(result.output);
    ASSERT_EQ(lines.size(), asked.answers.size()) << result.output;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(ParsedSingle(lines[i]), asked.answers[i]) << asked.arguments[4 + i];
    }
    // The two beyond the range, each with its note.
    EXPECT_EQ(Lines(result.errors).size(), 2u) << result.errors;
  }
}

INSTANTIATE_TEST_SUITE_P(Series, FindIecEndsTest,
                         ::testing::Values("E3", "E6", "E12", "E24", "E48", "E96", "E192"),
                         [](const auto& info) { return std::string(info.param); });

// Without a series named, a capacitance is answered from E12 and then E6,
// in any decade; partseek's capacitor series is still there by name.
TEST(FindDefaultSeries, CapacitancesFromE12ThenE6) {
  const e2e::ProcessResult result = RunFind({"-q", "-c", "1n3", "0.25p", "0.5"});
  ASSERT_EQ(result.exitStatus, 0) << result.errors;
  // 1.3 nF: E12 1.2 nF, E6 1.5 nF; 0.25 pF: E12 0.27 pF, E6 0.22 pF; 0.5 F:
  // 0.47 F from both.
  const std::vector<float> answers{1.2e-9f, 1.5e-9f, 0.27e-12f, 0.22e-12f, 0.47f, 0.47f};
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), answers.size()) << result.output;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(ParsedSingle(lines[i]), answers[i]) << "line " << i + 1;
  }
  const e2e::ProcessResult cap = RunFind({"-q", "-c", "-s", "cap", "1p"});
  EXPECT_EQ(cap.exitStatus, 0) << cap.errors;
  const std::vector<std::string> capLines = Lines(cap.output);
  ASSERT_EQ(capLines.size(), 1u) << cap.output;
  EXPECT_EQ(ParsedSingle(capLines[0]), 5e-12f) << capLines[0];
}

// DIR/bin/partseek-find beside DIR/share/partseek holding copies of every
// built series file, as `make install` lays them out; removed with DIR.
class InstalledCopy {
 public:
  InstalledCopy() {
    fs::create_directories(directory_.path() / "bin");
    fs::copy_file(kFindBinary, program());
    fs::permissions(program(), fs::perms::owner_all);
    fs::create_directories(seriesDirectory());
    for (const fs::directory_entry& file : fs::directory_iterator(kSeriesDirectory)) {
      fs::copy_file(file.path(), seriesDirectory() / file.path().filename());
    }
  }

  fs::path program() const { return directory_.path() / "bin" / "partseek-find"; }
  fs::path seriesDirectory() const { return directory_.path() / "share" / "partseek"; }

 private:
  TemporaryDirectory directory_;
};

struct Breakage {
  const char* name;
  void (*apply)(const fs::path& file);
};

void PrintTo(const Breakage& value, std::ostream* out) { *out << value.name; }

class FindBrokenFileTest : public ::testing::TestWithParam<Breakage> {};

// E96 is the first series a resistance is answered from by default.
TEST_P(FindBrokenFileTest, EndsWithALineNamingTheFile) {
  InstalledCopy installed;
  const fs::path file = installed.seriesDirectory() / "E96.DAT";
  GetParam().apply(file);
  const std::string named = "partseek-find: " + file.string() + ": ";
  struct Asked {
    std::vector<std::string> arguments;
    std::string input;
  };
  for (const Asked& asked : {Asked{{"4k7"}, ""}, Asked{{"-q"}, "1k\n2k2\n"},
                             Asked{{"--json", "-s", "E24", "-s", "E96"}, "1k\n"}}) {
    SCOPED_TRACE(asked.arguments.front());
    const e2e::ProcessResult result = RunFind(asked.arguments, asked.input, installed.program());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "");
    const std::vector<std::string> errors = Lines(result.errors);
    ASSERT_EQ(errors.size(), 1u) << result.errors;
    EXPECT_TRUE(errors[0].starts_with(named) && errors[0].size() > named.size()) << errors[0];
  }
  // A run that needs only other files never opens it.
  const e2e::ProcessResult other = RunFind({"-q", "-s", "E24", "4k7"}, "", installed.program());
  EXPECT_EQ(other.exitStatus, 0) << other.errors;
  EXPECT_EQ(other.output, "4700\n");
  EXPECT_EQ(other.errors, "");
}

const Breakage kBreakages[] = {
    {"Missing", [](const fs::path& file) { fs::remove(file); }},
    {"Empty", [](const fs::path& file) { WriteBytes(file, ""); }},
    {"Directory",
     [](const fs::path& file) {
       fs::remove(file);
       fs::create_directory(file);
     }},
    // No record whole: a file cut short.
    {"PartOfARecord", [](const fs::path& file) { WriteBytes(file, FileBytes(file).substr(0, 5)); }},
};

INSTANTIATE_TEST_SUITE_P(Files, FindBrokenFileTest, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.name); });

// The copied tree itself answers, so the failures above are the file's.
TEST(FindInstalledCopy, AnswersFromItsOwnFiles) {
  InstalledCopy installed;
  const e2e::ProcessResult result = RunFind({"-q", "-s", "E96", "4k7"}, "", installed.program());
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(result.output, "4750\n");
}

}  // namespace
}  // namespace partseek::testing
