// partseek-find run as a process, the way a shell or a script runs it: the
// built binary, which finds the built series files beside it, with
// arguments, with its standard input from a pipe, in a UTF-8 locale. Also
// the texts the tests give it and read back from it: requests as decimals
// that name one single exactly, the lines of its output, and numbers parsed
// as singles.
#pragma once

#include <charconv>
#include <filesystem>
#include <optional>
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

// A decimal that reads to exactly `request`: the shortest text of the
// single widened to a double, which every correct reading takes back to
// that double, and the double is the single.
inline std::string RequestText(float request) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(request));
  return std::string(text, result.ptr);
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
