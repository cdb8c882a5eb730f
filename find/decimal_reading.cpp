// The exact fast path of decimal reading and its fall-back to strtod.
#include "find/decimal_reading.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace partseek::find {

namespace {

// Exact powers of ten: every one up to 10^22 is a double.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr long kMaxPower = 22;
constexpr int kMaxExactDigits = 15;  // 10^15 - 1 lies below 2^53
// An exponent longer than this is far beyond every double: the fall-back
// reads it.
constexpr long kLongestExponent = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a text of the checked form and where they stand.
struct Decimal {
  bool negative = false;
  bool nonZero = false;
  int significant = 0;       // digits from the first that is not 0
  std::uint64_t digits = 0;  // the first kMaxExactDigits of them
  long exponent = 0;         // of the last digit in `digits`
  bool exponentTooLong = false;
};

Decimal Parse(std::string_view text) {
  Decimal decimal;
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') {
    decimal.negative = true;
    ++at;
  }
  bool afterPoint = false;
  for (; at < text.size() && (IsDigit(text[at]) || text[at] == '.'); ++at) {
    if (text[at] == '.') {
      afterPoint = true;
      continue;
    }
    const int digit = text[at] - '0';
    decimal.nonZero = decimal.nonZero || digit != 0;
    if (decimal.significant == 0 && digit == 0) {
      if (afterPoint) --decimal.exponent;
      continue;
    }
    if (++decimal.significant > kMaxExactDigits) continue;  // read by the fall-back
    decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(digit);
    if (afterPoint) --decimal.exponent;
  }
  if (at < text.size()) {  // the exponent, after its e
    ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long value = 0;
    for (; at < text.size() && !decimal.exponentTooLong; ++at) {
      value = value * 10 + (text[at] - '0');
      decimal.exponentTooLong = value > kLongestExponent;
    }
    decimal.exponent += negative ? -value : value;
  }
  return decimal;
}

}  // namespace

double NearestDouble(std::string_view text) {
  const Decimal decimal = Parse(text);
  if (!decimal.nonZero) return decimal.negative ? -0.0 : 0.0;
  if (decimal.significant > kMaxExactDigits || decimal.exponentTooLong ||
      decimal.exponent < -kMaxPower || decimal.exponent > kMaxPower) {
    const std::string terminated(text);
    return std::strtod(terminated.c_str(), nullptr);
  }
  const auto digits = static_cast<double>(decimal.digits);
  const double value = decimal.exponent >= 0 ? digits * kPowersOfTen[decimal.exponent]
                                             : digits / kPowersOfTen[-decimal.exponent];
  return decimal.negative ? -value : value;
}

std::optional<double> ReadPlainNumber(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  int digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      ++digits;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (at < text.size()) {
    if (text[at] != 'e' && text[at] != 'E') return std::nullopt;
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (at == text.size()) return std::nullopt;
    for (; at < text.size(); ++at) {
      if (!IsDigit(text[at])) return std::nullopt;
    }
  }
  const double value = NearestDouble(text);
  if (std::isinf(value) || (value == 0 && Parse(text).nonZero)) return std::nullopt;
  return value;
}

}  // namespace partseek::find
