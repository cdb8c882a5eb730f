// partseek-find run as a process, the way a shell or a script runs it: the
// built binary, which finds the built series files beside it, with
// arguments, with its standard input from a pipe, in a UTF-8 locale; and a
// run checked against a table row of its status and both streams. Also
// the texts the tests give it and read back from it: requests as decimals
// that name one single exactly, the lines of its output, its messages, and
// numbers parsed and compared with what they stand for.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/e2e/process.hpp"

#ifndef PARTSEEK_FIND_BINARY
#error "PARTSEEK_FIND_BINARY names the built partseek-find"
#endif

namespace partseek::testing {

inline const std::filesystem::path kFindBinary = PARTSEEK_FIND_BINARY;

// The test's environment with the character set fixed, so that the ohm
// sign is written or not whatever the machine's locale is.
inline std::vector<std::string> FindEnvironment(const std::string& locale = "C.UTF-8") {
  std::vector<std::string> environment =
      e2e::EnvironmentWithout(e2e::CurrentEnvironment(), {"LANG", "LC_ALL", "LC_CTYPE", "LOCPATH"});
  environment.push_back("LC_ALL=" + locale);
  return environment;
}

// The program with these arguments, `input` on its standard input (at most
// what a pipe holds), to its end.
inline e2e::ProcessResult RunFind(const std::vector<std::string>& arguments,
                                  std::string_view input = {},
                                  const std::filesystem::path& program = kFindBinary,
                                  const std::vector<std::string>& environment = FindEnvironment()) {
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return e2e::RunProcessWithInput(argv, environment, input);
}

// The lines of an output, without their line ends; a last line without one
// is a line too.
inline std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The synopsis a usage error shows, its forms wrapped under their first
// option to stay within 80 columns, and the pointer to the help after it.
inline constexpr std::string_view kUsageLine =
    "usage: partseek-find [-c] [-q | --json] [-s SERIES]... [--stock FILE]";
inline constexpr std::string_view kMoreUsageLines[] = {
    "                     [--tolerance PCT] [--combine N] [-n N] [VALUE...]",
    "   or: partseek-find [-q | --json] [-s SERIES]... [--stock FILE]",
    "                     [--tolerance PCT] --divider RATIO | --feedback VOUT:VREF",
    "                     [--total-min VALUE] [--total-max VALUE] [-n N]",
    "   or: partseek-find [-c] [-q | --json] --decode [CODE...]"};
inline constexpr std::string_view kTryHelp = "Try 'partseek-find --help' for more information.";

// The whole of standard error for a usage error with this message.
inline std::vector<std::string> Usage(const std::string& message) {
  std::vector<std::string> lines{"partseek-find: " + message, std::string(kUsageLine)};
  lines.insert(lines.end(), std::begin(kMoreUsageLines), std::end(kMoreUsageLines));
  lines.emplace_back(kTryHelp);
  return lines;
}

// The refusal of `value` for `reason`; either may be a pattern (see
// Matches), and the reason is any by default.
inline std::string Refused(const std::string& value, const std::string& reason = "*") {
  return "partseek-find: '" + value + "': " + reason;
}

// Whether `text` is `pattern` with each * standing for any run of
// characters.
inline bool Matches(std::string_view text, std::string_view pattern) {
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return text == pattern;
  if (!text.starts_with(pattern.substr(0, star))) return false;
  const std::string_view rest = pattern.substr(star + 1);
  for (std::size_t from = star; from <= text.size(); ++from) {
    if (Matches(text.substr(from), rest)) return true;
  }
  return false;
}

// No message line comes near this; a refused line of thousands of bytes
// must not be echoed whole.
inline constexpr std::size_t kShortLine = 200;

// A run of the program and what it must give.
struct FindRun {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  int status;
  std::string output;  // all of standard output
  // Standard error line by line, each a whole-line pattern (see Matches);
  // a usage error is checked apart.
  std::vector<std::string> errors;
  // Whether it is a usage error: its first line names the program, and the
  // usage line is among the others.
  bool usage = false;
  std::string locale = "C.UTF-8";
};

inline void PrintTo(const FindRun& run, std::ostream* out) { *out << run.name; }

// Standard error line by line against whole-line patterns.
inline void ExpectErrorLines(std::string_view errors, const std::vector<std::string>& patterns) {
  const std::vector<std::string> lines = Lines(errors);
  ASSERT_EQ(lines.size(), patterns.size()) << errors;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(Matches(lines[i], patterns[i])) << lines[i] << "\ndoes not match\n" << patterns[i];
  }
}

inline void ExpectFindRun(const FindRun& run) {
  const e2e::ProcessResult result =
      RunFind(run.arguments, run.input, kFindBinary, FindEnvironment(run.locale));
  EXPECT_EQ(result.exitStatus, run.status) << result.errors;
  EXPECT_EQ(result.output, run.output);
  const std::vector<std::string> errors = Lines(result.errors);
  if (!result.errors.empty()) {
    EXPECT_EQ(result.errors.back(), '\n') << "a last line end";
  }
  for (const std::string& line : errors) EXPECT_LE(line.size(), kShortLine) << line;
  if (run.usage) {
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(errors.front().starts_with("partseek-find: ")) << errors.front();
    EXPECT_NE(std::find(errors.begin(), errors.end(), kUsageLine), errors.end()) << result.errors;
    return;
  }
  ExpectErrorLines(result.errors, run.errors);
}

// A decimal that reads to exactly `request`: the shortest text of the
// single widened to a double, which every correct reading takes back to
// that double, and the double is the single.
inline std::string RequestText(float request) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(request));
  return std::string(text, result.ptr);
}

// The decimal of fewest significant digits that reads back to the single,
// found by trying one digit more at a time, then written as the shorter of
// its plain and exponent forms (the plain one where they are as long): how
// -q and --json write a series value or a request.
inline std::string ShortestText(float value) {
  char digits[64];
  for (int count = 1;; ++count) {
    std::snprintf(digits, sizeof digits, "%.*e", count - 1, static_cast<double>(value));
    if (std::strtof(digits, nullptr) == value) break;
  }
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, std::strtod(digits, nullptr));
  return std::string(text, result.ptr);
}

// The double a whole text reads as; nothing for a text that is not all one
// number.
inline std::optional<double> ParsedDouble(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// The number the shortest text of a single stands for, as a double: what
// errors in --json are worked out against. (From 2^24 up, where the plain
// form is the shorter, that is the integer the single holds.)
inline double WrittenDecimal(float value) {
  const std::string text = ShortestText(value);
  double decimal = 0;
  std::from_chars(text.data(), text.data() + text.size(), decimal);
  return decimal;
}

// The significant digits of a number's text: those of its mantissa from
// the first that is not zero.
inline int SignificantDigits(std::string_view text) {
  const std::size_t end = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, end);
  int digits = 0;
  bool started = false;
  for (const char c : mantissa) {
    if (c < '0' || c > '9') continue;
    started = started || c != '0';
    digits += started;
  }
  return digits;
}

// Whether a figure worked out from decimals (an error, a ratio, a
// combination's value) is written as `exact` to at most twelve significant
// digits: within half a unit of the twelfth, and `slack` more for a
// difference in how the program and the test round on the way.
inline bool FigureMatches(std::string_view text, double exact, double slack = 0) {
  const std::optional<double> read = ParsedDouble(text);
  if (!read || SignificantDigits(text) > 12) return false;
  return std::fabs(*read - exact) <= std::fabs(exact) * 5.0001e-12 + slack;
}

// The single a whole text reads as, in the given notation; nothing for a
// text that is not all one number.
inline std::optional<float> ParsedSingle(std::string_view text,
                                         std::chars_format format = std::chars_format::general) {
  float value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace partseek::testing
