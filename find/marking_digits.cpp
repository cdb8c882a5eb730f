// The digits of marking codes, moved as text: a double becomes its
// shortest decimal once, and a code's digits become a double once.
#include "find/marking_digits.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "find/decimal_reading.hpp"

namespace partseek::find {

std::optional<DecimalDigits> DigitsOf(double value) {
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  // Scientific, as "4.7e+03": the digits around the point, then the power
  // of ten of the first.
  char text[32];
  const char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  const std::string_view written(text, static_cast<std::size_t>(end - text));
  const std::size_t e = written.find('e');
  std::string digits;
  for (const char c : written.substr(0, e)) {
    if (c != '.') digits += c;
  }
  std::string_view power = written.substr(e + 1);
  if (power.front() == '+') power.remove_prefix(1);
  int lead = 0;
  std::from_chars(power.data(), power.data() + power.size(), lead);
  return Normalised(digits, lead - static_cast<int>(digits.size()) + 1);
}

std::optional<DecimalDigits> Normalised(std::string_view digits, int exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = digits.find_last_not_of('0');
  return DecimalDigits{std::string(digits.substr(first, last + 1 - first)),
                       exponent + static_cast<int>(digits.size() - 1 - last)};
}

double ValueOf(const DecimalDigits& decimal) {
  return NearestDouble(decimal.digits + "e" + std::to_string(decimal.exponent));
}

std::optional<std::string> PointCode(const DecimalDigits& decimal, int length) {
  const int whole = std::max(decimal.Lead() + 1, 0);  // digits before the R
  if (whole > length - 2) return std::nullopt;
  const int fraction = length - 1 - whole;
  if (decimal.exponent < -fraction) return std::nullopt;
  // The value times 10^fraction as an integer, zeros before it up to the
  // count of digits, then the R where the point goes.
  std::string code = decimal.digits + std::string(decimal.exponent + fraction, '0');
  code.insert(0, length - 1 - code.size(), '0');
  code.insert(static_cast<std::size_t>(whole), 1, 'R');
  return code;
}

std::optional<DecimalDigits> ReadPointCode(std::string_view code) {
  const std::size_t point = code.find('R');
  if (point == std::string_view::npos || code.find('R', point + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string digits(code.substr(0, point));
  digits += code.substr(point + 1);
  if (!std::all_of(digits.begin(), digits.end(), IsCodeDigit)) {
    return std::nullopt;
  }
  return Normalised(digits, -static_cast<int>(code.size() - 1 - point));
}

std::optional<FixedDigits> FixedDigitsOf(const DecimalDigits& decimal, int count) {
  const int missing = count - static_cast<int>(decimal.digits.size());
  if (missing < 0) return std::nullopt;
  return FixedDigits{decimal.digits + std::string(missing, '0'), decimal.exponent - missing};
}

std::optional<std::string> CodeTextFault(std::string_view code) {
  if (code.empty()) return "no code given";
  for (std::size_t at = 0; at < code.size(); ++at) {
    const char c = code[at];
    if (!IsCodeDigit(c) && !IsCodeLetter(c) && !(c >= 'a' && c <= 'z')) {
      return "character " + std::to_string(at + 1) + " is neither a digit nor a letter";
    }
  }
  return std::nullopt;
}

std::string UpperCase(std::string_view code) {
  std::string upper(code);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace partseek::find
