// Reading a failure line back: "<message> in module PARTSEEK at address
// XXXX:XXXX" with capital hexadecimal digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace partseek::testing {

inline bool IsFailureAddress(std::string_view text) {
  if (text.size() != 9 || text[4] != ':') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i != 4 && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// The message of a well-formed failure line, or nothing.
inline std::optional<std::string> FailureLineMessage(std::string_view line) {
  constexpr std::string_view kMiddle = " in module PARTSEEK at address ";
  const std::size_t middle = line.find(kMiddle);
  if (middle == std::string_view::npos) return std::nullopt;
  if (!IsFailureAddress(line.substr(middle + kMiddle.size()))) return std::nullopt;
  return std::string(line.substr(0, middle));
}

}  // namespace partseek::testing
