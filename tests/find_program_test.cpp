// partseek-find as a whole program: its exit statuses with what it writes
// to each stream, the lines that stand for a refused value's answers,
// values from standard input one a line (line ends, blank and overlong
// lines), each value answered before the next is read, output
// that cannot be written, the help and the version, control characters in
// what it echoes, and the ohm sign by the locale's character set.
#include "tests/find_program.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/child_process.hpp"
#include "tests/flat_json.hpp"
#include "tests/pipe.hpp"

#ifndef PARTSEEK_VERSION
#error "PARTSEEK_VERSION is the project version"
#endif

namespace partseek::testing {
namespace {

using namespace std::chrono_literals;

const char* const kSeriesNames[] = {"E3",   "E6", "E12", "E24", "E48", "E96",
                                    "E192", "1%", "5%",  "10%", "pot", "cap"};

// The refusal of a value on this line of standard input, as Refused.
std::string RefusedOnLine(long line, const std::string& value, const std::string& reason = "*") {
  return "partseek-find: line " + std::to_string(line) + ": '" + value + "': " + reason;
}

class FindStatusTest : public ::testing::TestWithParam<FindRun> {};

TEST_P(FindStatusTest, StatusAndStreams) { ExpectFindRun(GetParam()); }

// The standard values by the series alone: 4k7, 1k and 3R3 are in E24
// and E12, and 100n is 1e-7 F, shorter with its exponent. A refused value
// or series leaves an empty line in the place of its answer.
const FindRun kStatusRuns[] = {
    {"AllAnswered", {"-q", "-s", "E24", "4k7", "1k", "100n"}, "", 0, "4700\n1000\n1e-07\n", {}},
    {"RefusedAmongGoodOnes",
     {"-q", "-s", "E24", "4k7", "4,7", "1k"},
     "",
     1,
     "4700\n\n1000\n",
     {Refused("4,7")}},
    {"ZeroAndNegative",
     {"-q", "-s", "E12", "0", "3R3", "-4k7"},
     "",
     1,
     "\n3.3\n\n",
     {Refused("0"), Refused("-4k7")}},
    // A line for each series named.
    {"RefusedForTwoSeries",
     {"-q", "-s", "E24", "-s", "E12", "1k", "4,7"},
     "",
     1,
     "1000\n1000\n\n\n",
     {Refused("4,7")}},
    // The other series still answers it.
    {"SeriesThatHoldsNoSuchValue",
     {"-q", "-s", "cap", "-s", "E24", "4k7"},
     "",
     1,
     "\n4700\n",
     {Refused("4k7")}},
    {"CapacitanceAskedOfAResistorSeries",
     {"-q", "-s", "E12", "-s", "1%", "-s", "E6", "100n"},
     "",
     1,
     "1e-07\n\n1e-07\n",
     {Refused("100n", "a capacitance, but 1% holds resistors")}},
    // Echoed cut to its first 40 bytes, and never within a character: the
    // ohm sign's two bytes would straddle the cut.
    {"LongRefusedValue",
     {"-q", "-s", "E24", std::string(50, '4') + ","},
     "",
     1,
     "\n",
     {Refused(std::string(40, '4') + "...")}},
    {"LongRefusedValueCutBeforeACharacter",
     {"-q", "-s", "E24", std::string(39, '4') + "\u03a9\u03a9"},
     "",
     1,
     "\n",
     {Refused(std::string(39, '4') + "...")}},
    // With -q, an answer at an end of the range for a value beyond it says
    // so beside the number, which is still an answer. 22 Mohm is shorter
    // with its exponent.
    {"OutsideTheRange",
     {"-q", "-s", "E24", "2T", "0.5m"},
     "",
     0,
     "1e+12\n0.001\n",
     {"partseek-find: '2T': outside E24 (1 m\u03a9 to 1 T\u03a9); answered with 1 T\u03a9",
      "partseek-find: '0.5m': outside E24 (1 m\u03a9 to 1 T\u03a9); answered with 1 m\u03a9"}},
    {"WrongOption", {"-x", "4k7"}, "", 2, "", {}, true},
    {"WrongLongOption", {"--quiet=yes", "4k7"}, "", 2, "", {}, true},
    {"UnknownSeries", {"-s", "E7", "4k7"}, "", 2, "", {}, true},
    {"SeriesWithoutName", {"4k7", "-s"}, "", 2, "", {}, true},
    {"QuietWithJson", {"-q", "--json", "4k7"}, "", 2, "", {}, true},
    {"Version", {"-V"}, "", 0, "partseek-find " PARTSEEK_VERSION "\n", {}},
    {"LongVersion", {"--version", "4k7"}, "", 0, "partseek-find " PARTSEEK_VERSION "\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Runs, FindStatusTest, ::testing::ValuesIn(kStatusRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// Values one a line, whatever ends the lines; a blank line is skipped; a
// line of more than 4096 bytes is refused in one short line and the
// reading goes on after it.
const std::string kLongestValue = "1." + std::string(4094, '0');  // 4096 bytes: one ohm

class FindInputTest : public ::testing::TestWithParam<FindRun> {};

TEST_P(FindInputTest, AnswersEachLineInOrder) { ExpectFindRun(GetParam()); }

const std::vector<std::string> kQuietE24 = {"-q", "-s", "E24"};

const FindRun kInputRuns[] = {
    {"OneALine", kQuietE24, "1k\n2k2\n4k7\n", 0, "1000\n2200\n4700\n", {}},
    {"LastLineWithoutEnd", kQuietE24, "1k\n4k7", 0, "1000\n4700\n", {}},
    {"CarriageReturns", kQuietE24, "1k\r\n2k2\r\n4k7", 0, "1000\n2200\n4700\n", {}},
    {"Nothing", kQuietE24, "", 0, "", {}},
    {"BlankLine", kQuietE24, "1k\n\n2k2\n", 0, "1000\n2200\n", {}},
    {"RefusedLine", kQuietE24, "1k\n4,7\n2k2\n", 1, "1000\n\n2200\n", {RefusedOnLine(2, "4,7")}},
    {"LineOf4096Bytes", kQuietE24, kLongestValue + "\n2k2\n", 0, "1\n2200\n", {}},
    {"LineOf4097Bytes",
     kQuietE24,
     kLongestValue + "0\n2k2\n",
     1,
     "\n2200\n",
     {RefusedOnLine(1, "1.0*")}},
    {"LongLinesBetweenValues",
     kQuietE24,
     "1k\n" + std::string(20000, '7') + "\n2k2\n" + std::string(5000, 'x'),
     1,
     "1000\n\n2200\n\n",
     {RefusedOnLine(2, "777*"), RefusedOnLine(4, "xxx*")}},
};

INSTANTIATE_TEST_SUITE_P(Lines, FindInputTest, ::testing::ValuesIn(kInputRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindProgram, HelpNamesTheUsageAndEverySeries) {
  const e2e::ProcessResult result = RunFind({"--help"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.errors, "");
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), kUsageLine);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  // Each name as a word of its own, between blanks, commas or line ends.
  const auto separates = [](char c) { return c == ' ' || c == ',' || c == '\n'; };
  for (const std::string_view name : kSeriesNames) {
    bool found = false;
    for (std::size_t at = result.output.find(name); at != std::string::npos && !found;
         at = result.output.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      found = (at == 0 || separates(result.output[at - 1])) &&
              (end == result.output.size() || separates(result.output[end]));
    }
    EXPECT_TRUE(found) << name;
  }
  EXPECT_EQ(RunFind({"-h"}).output, result.output);
}

// A script feeding values one at a time waits for each answer before it
// writes the next: the answer must come while standard input stays open.
TEST(FindProgram, AnswersEachValueBeforeReadingTheNext) {
  Pipe input;
  Pipe output;
  host::ChildProcess child([&] {
    if (dup2(input.readEnd(), STDIN_FILENO) < 0 || dup2(output.writeEnd(), STDOUT_FILENO) < 0) {
      return host::ChildProcess::kThrew;
    }
    const std::string program = kFindBinary.string();
    execl(program.c_str(), program.c_str(), "-q", "-s", "E24", static_cast<char*>(nullptr));
    return host::ChildProcess::kThrew;
  });
  input.CloseRead();
  output.CloseWrite();
  const std::pair<std::string_view, std::string_view> steps[] = {
      {"1k\n", "1000\n"}, {"2k2\n", "2200\n"}, {"100n\n", "1e-07\n"}, {"4k7\n", "4700\n"}};
  for (const auto& [value, answer] : steps) {
    ASSERT_EQ(write(input.writeEnd(), value.data(), value.size()),
              static_cast<ssize_t>(value.size()));
    EXPECT_EQ(ReadAtLeast(output.readEnd(), answer.size(), 10s), answer) << "after " << value;
  }
  input.CloseWrite();
  const std::optional<int> end = child.WaitEnd(10s);
  ASSERT_TRUE(end && WIFEXITED(*end)) << host::DescribeEnd(end);
  EXPECT_EQ(WEXITSTATUS(*end), 0);
  EXPECT_EQ(ReadAtLeast(output.readEnd(), 1, 10s), "") << "output after the last answer";
}

// Output that cannot be written, or input that cannot be read, ends the
// program with status 1 and one line naming the stream: never a crash, and
// never a success.
struct BrokenStream {
  const char* name;
  const char* redirection;  // for the shell
  std::vector<std::string> arguments;
  std::string input;
  const char* stream;  // named on standard error
};

void PrintTo(const BrokenStream& value, std::ostream* out) { *out << value.name; }

class FindBrokenStreamTest : public ::testing::TestWithParam<BrokenStream> {};

TEST_P(FindBrokenStreamTest, EndsWithStatusOneAndALine) {
  const BrokenStream& broken = GetParam();
  std::vector<std::string> argv{"/bin/sh", "-c",
                                std::string("exec \"$0\" \"$@\" ") + broken.redirection,
                                kFindBinary.string()};
  argv.insert(argv.end(), broken.arguments.begin(), broken.arguments.end());
  const e2e::ProcessResult result = e2e::RunProcessWithInput(argv, FindEnvironment(), broken.input);
  EXPECT_EQ(result.exitStatus, 1) << result.errors;
  const std::vector<std::string> errors = Lines(result.errors);
  ASSERT_EQ(errors.size(), 1u) << result.errors;
  EXPECT_TRUE(errors[0].starts_with("partseek-find: ")) << errors[0];
  EXPECT_NE(errors[0].find(broken.stream), std::string::npos) << errors[0];
}

// More answers than one piece of output holds.
std::string ManyValues() {
  std::string values;
  for (int i = 1; i <= 3000; ++i) values += std::to_string(i) + "k\n";
  return values;
}

const BrokenStream kBrokenStreams[] = {
    {"FullAnswer", "> /dev/full", {"-q", "-s", "E24", "4k7"}, "", "standard output"},
    {"FullReadable", "> /dev/full", {"4k7"}, "", "standard output"},
    {"FullBatch", "> /dev/full", {"--json"}, ManyValues(), "standard output"},
    {"FullHelp", "> /dev/full", {"--help"}, "", "standard output"},
    {"FullVersion", "> /dev/full", {"-V"}, "", "standard output"},
    {"ClosedAnswer", ">&-", {"-q", "-s", "E24", "4k7"}, "", "standard output"},
    {"ClosedBatch", ">&-", {"-q"}, ManyValues(), "standard output"},
    {"ClosedHelp", ">&-", {"--help"}, "", "standard output"},
    {"ClosedInput", "<&-", {"-q"}, "", "standard input"},
};

INSTANTIATE_TEST_SUITE_P(Streams, FindBrokenStreamTest, ::testing::ValuesIn(kBrokenStreams),
                         [](const auto& info) { return std::string(info.param.name); });

// Text from the user written back on a terminal, in a refusal, a usage
// error or a readable answer, shows its control characters as escapes: a
// raw escape character could move the cursor or retitle the window.
struct Echo {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  int status;
};

void PrintTo(const Echo& value, std::ostream* out) { *out << value.name; }

bool HoldsControls(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A C1 control in UTF-8 is 0xc2 then 0x80 to 0x9f.
    const bool c1 = byte == 0xc2 && i + 1 < text.size() &&
                    (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80;
    if ((byte < 0x20 && byte != '\n') || byte == 0x7f || c1) return true;
  }
  return false;
}

class FindEchoTest : public ::testing::TestWithParam<Echo> {};

TEST_P(FindEchoTest, ShowsControlCharactersEscaped) {
  const Echo& echo = GetParam();
  const e2e::ProcessResult result = RunFind(echo.arguments, echo.input);
  EXPECT_EQ(result.exitStatus, echo.status) << result.errors;
  EXPECT_NE(result.output + result.errors, "") << "nothing written";
  EXPECT_FALSE(HoldsControls(result.errors)) << ::testing::PrintToString(result.errors);
  EXPECT_FALSE(HoldsControls(result.output)) << ::testing::PrintToString(result.output);
  // A usage error is its message, the synopsis' six lines and a pointer
  // to the help.
  EXPECT_LE(Lines(result.errors).size(), 8u) << result.errors;
}

const Echo kEchoes[] = {
    {"EscapeInAValue", {"-q", "\x1b[2J4k7"}, "", 1},
    {"BellAndDeleteInAValue", {"-q", "4\x07k\x7f"}, "", 1},
    {"C1ControlInAValue", {"-q", "4k7\xc2\x9b"}, "", 1},
    {"EscapeFromStandardInput", {"-q"}, "\x1b]0;title\x07\n", 1},
    {"EscapeInAnOverlongLine", {"-q"}, "\x1b[31m" + std::string(5000, '1') + "\n", 1},
    {"EscapeInAnOption", {"--\x1b[31m"}, "", 2},
    {"EscapeInASeriesName", {"-s", "E\x1b[31m", "4k7"}, "", 2},
    // Accepted, with the blanks around it written back in the first line.
    {"TabAndReturnAroundAReadableValue", {}, "\t4k7\r\n", 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, FindEchoTest, ::testing::ValuesIn(kEchoes),
                         [](const auto& info) { return std::string(info.param.name); });

// --json answers a refused value with an object for each series the answer
// would have had, and a series that cannot answer it with one in its
// place: {"input":...,"series":...,"error":...}, the error the reason
// standard error gives.
struct JsonRefusal {
  const char* name;
  std::vector<std::string> arguments;
  std::string value;
  // The series in order, each with whether it refuses the value; none:
  // those a value of the quantity that is answered gets.
  std::vector<std::pair<std::string, bool>> series;
  std::string answered;  // such a value, where `series` is empty
};

void PrintTo(const JsonRefusal& value, std::ostream* out) { *out << value.name; }

class FindJsonRefusalTest : public ::testing::TestWithParam<JsonRefusal> {};

// The series of each line of a --json answer.
std::vector<std::string> SeriesOfLines(const std::string& output) {
  std::vector<std::string> names;
  for (const std::string& line : Lines(output)) {
    const std::optional<std::vector<JsonField>> fields = FlatJson(line).Read();
    if (!fields) {
      ADD_FAILURE() << "not a JSON object: " << line;
      continue;
    }
    for (const JsonField& field : *fields) {
      if (field.key == "series") names.push_back(field.value.text);
    }
  }
  return names;
}

TEST_P(FindJsonRefusalTest, AnErrorObjectInThePlaceOfEachAnswer) {
  const JsonRefusal& refusal = GetParam();
  std::vector<std::string> arguments{"--json"};
  arguments.insert(arguments.end(), refusal.arguments.begin(), refusal.arguments.end());
  std::vector<std::pair<std::string, bool>> series = refusal.series;
  if (series.empty()) {
    std::vector<std::string> good = arguments;
    good.push_back(refusal.answered);
    const e2e::ProcessResult answer = RunFind(good);
    ASSERT_EQ(answer.exitStatus, 0) << answer.errors;
    for (const std::string& name : SeriesOfLines(answer.output)) series.emplace_back(name, true);
    ASSERT_FALSE(series.empty());
  }
  arguments.push_back(refusal.value);
  const e2e::ProcessResult result = RunFind(arguments);
  EXPECT_EQ(result.exitStatus, 1);
  const std::vector<std::string> errors = Lines(result.errors);
  ASSERT_FALSE(errors.empty());
  const std::string start = "partseek-find: '" + refusal.value + "': ";
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), series.size()) << result.output;
  std::size_t refused = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const std::optional<std::vector<JsonField>> fields = FlatJson(lines[i]).Read();
    ASSERT_TRUE(fields);
    if (!series[i].second) {
      ASSERT_GT(fields->size(), 3u);
      EXPECT_EQ((*fields)[3].key, "series");
      EXPECT_EQ((*fields)[3].value.text, series[i].first);
      continue;
    }
    ASSERT_EQ(fields->size(), 3u);
    EXPECT_EQ((*fields)[0].key, "input");
    EXPECT_EQ((*fields)[0].value.text, refusal.value);
    EXPECT_EQ((*fields)[1].key, "series");
    EXPECT_EQ((*fields)[1].value.text, series[i].first);
    EXPECT_EQ((*fields)[2].key, "error");
    // A value refused has one reason for all its series.
    const std::string& error = errors[std::min(refused, errors.size() - 1)];
    EXPECT_EQ(error, start + (*fields)[2].value.text);
    ++refused;
  }
  EXPECT_GT(refused, 0u);
  // One line for a value refused, or one for each series that refuses it.
  EXPECT_TRUE(errors.size() == 1 || errors.size() == refused) << result.errors;
}

const JsonRefusal kJsonRefusals[] = {
    {"NamedSeries", {"-s", "E24", "-s", "E12"}, "4,7", {{"E24", true}, {"E12", true}}, ""},
    // The resistance defaults, as the manual's first example shows them.
    {"DefaultSeries", {}, "foo", {{"E96", true}, {"E24", true}, {"E12", true}}, ""},
    {"CapacitanceDefaults", {"-c"}, "foo", {}, "100n"},
    {"SeriesThatCannotAnswer",
     {"-s", "E12", "-s", "1%", "-s", "E6"},
     "100n",
     {{"E12", false}, {"1%", true}, {"E6", false}},
     ""},
};

INSTANTIATE_TEST_SUITE_P(Values, FindJsonRefusalTest, ::testing::ValuesIn(kJsonRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A file written with CR LF line ends: the CR ends the line with the LF
// and is no part of the value the answer names.
TEST(FindProgram, CarriageReturnBeforeTheLineEndIsNoPartOfTheValue) {
  const e2e::ProcessResult result = RunFind({"--json", "-s", "E24"}, "4k7\r\n2k2\r");
  EXPECT_EQ(result.exitStatus, 0);
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), 2u) << result.output;
  EXPECT_TRUE(lines[0].starts_with(R"({"input":"4k7","quantity")")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with(R"({"input":"2k2","quantity")")) << lines[1];
}

// The ohm sign in a UTF-8 locale, "ohm" in any other, so that the answer
// reads right on the terminal in use.
TEST(FindProgram, WritesTheOhmSignOnlyInUtf8) {
  const e2e::ProcessResult utf8 = RunFind({"-s", "E24", "4k7"});
  EXPECT_EQ(utf8.exitStatus, 0);
  EXPECT_NE(utf8.output.find("4.7 k\u03a9"), std::string::npos) << utf8.output;
  const e2e::ProcessResult plain =
      RunFind({"-s", "E24", "4k7"}, "", kFindBinary, FindEnvironment("C"));
  EXPECT_EQ(plain.exitStatus, 0);
  EXPECT_NE(plain.output.find("4.7 kohm"), std::string::npos) << plain.output;
  for (const char c : plain.output) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << plain.output;
}

}  // namespace
}  // namespace partseek::testing
