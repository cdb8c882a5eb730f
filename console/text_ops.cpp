// Text operations of the dialogue screens.
#include "console/text_ops.hpp"

#include "console/run_time_failure.hpp"

namespace partseek {

// Works on byte texts without touching the argument: results are new strings or a plain
// comparison, and refused numbers throw before anything is built.
std::string RepeatChar(int count, int code) {
  // Checked before the cast below, which would turn a count of -1 into a huge size.
  if (count < 0 || code < 0 || code > 255) throw RunTimeFailure(kIllegalFunctionCall, "RepeatChar");
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::string LeftPart(std::string_view text, int n) {
  // A negative n must stop here: cast to size_t it would exceed the text's length and return the
  // whole text.
  if (n < 0) throw RunTimeFailure(kIllegalFunctionCall, "LeftPart");
  return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

bool TextEquals(std::string_view a, std::string_view b) { return a == b; }

}  // namespace partseek
