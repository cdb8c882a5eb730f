// ParseNumber: the leading number of a text, read in the decimal or the
// radix form and scaled by its own powers of ten in extended arithmetic;
// and ToSingle, the store of a double into a single.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "console/extended.hpp"
#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"

namespace partseek {

namespace {

constexpr int kSignificantDigits = 19;
constexpr int kLowestScale = -346;
constexpr int kHighestScale = 314;
constexpr int kLargestExponent = 32767;

// The number rule skips blank characters in three places, each with its own
// set:
//   - before the number: blank, tab and line feed (IsLeadingBlank);
//   - inside the decimal form, wherever they stand: those and the carriage
//     return (IsBlankInNumber);
//   - before the type character: the blank alone.
// The sets are the rule's own, kept apart on purpose. They differ only in
// characters a typed reply never holds (Tab types blanks; Enter and Ctrl+J
// put nothing in the line), so only other texts see the difference. A
// carriage return at the start hides an ampersand after it: "\r&H10" is the
// decimal form without digits, 0. The decimal form has skipped all four
// characters by the time it ends, so the blank-only skip matters after the
// radix form alone, which skips nothing: "&H12345 %" is a type mismatch, but
// in "&H12345\t%" the tab follows the number and ends it quietly.
bool IsLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsBlankInNumber(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Capital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// What the type character rule needs to know of the number read.
struct Written {
  double value = 0;
  bool point = false;
  bool exponent = false;
  long long digitsAfterPoint = 0;
};

bool IsWhole(double value) { return std::trunc(value) == value; }

// The type character after the number, if any.
void CheckTypeCharacter(const Written& number, char type) {
  bool accepted = true;
  switch (type) {
    case '%':
      accepted = !number.point && !number.exponent && IsWhole(number.value) &&
                 number.value >= -32768 && number.value <= 32767;
      break;
    case '&':
      accepted = !number.point && !number.exponent && IsWhole(number.value) &&
                 number.value >= -2147483648.0 && number.value <= 2147483647.0;
      break;
    case '@':
      // value * 10000 fits in a signed 64-bit integer when the value lies in
      // [-922337203685477.5808, 922337203685477.5807]. Doubles there are
      // eighths apart, so the doubles inside are exactly those of magnitude
      // up to 922337203685477.5; the product itself would round in double.
      accepted = !number.exponent && number.digitsAfterPoint <= 4 &&
                 std::fabs(number.value) <= 922337203685477.5;
      break;
    default:  // '#', '!' and every other character end the number quietly
      break;
  }
  if (!accepted) throw RunTimeFailure(kTypeMismatch, "ParseNumber");
}

// After the ampersand: &H hexadecimal, &O or plain octal digits.
Written ReadRadixForm(std::string_view text, std::size_t& at) {
  unsigned base = 8;
  if (at < text.size() && Capital(text[at]) == 'H') {
    base = 16;
    ++at;
  } else if (at < text.size() && Capital(text[at]) == 'O') {
    ++at;
  }
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  std::uint64_t digits = 0;
  for (; at < text.size(); ++at) {
    const char c = Capital(text[at]);
    unsigned digit = 0;
    if (c >= '0' && c <= '7') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && (c == '8' || c == '9')) {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      break;
    }
    const std::uint64_t next = digits * base + digit;
    if (next > 0xffffffff) break;  // the number ends at the digit that overflows
    digits = next;
  }
  // Up to 16 bits the digits are a signed 16-bit number, beyond that a
  // signed 32-bit number.
  long long value = digits <= 0xffff
                        ? static_cast<std::int16_t>(digits)
                        : static_cast<std::int32_t>(static_cast<std::uint32_t>(digits));
  if (negative) value = -value;
  return {static_cast<double>(value)};
}

Written ReadDecimalForm(std::string_view text, std::size_t& at) {
  auto skipBlanks = [&] {
    while (at < text.size() && IsBlankInNumber(text[at])) ++at;
  };
  Written number;

  bool negative = false;
  skipBlanks();
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }

  // Locals rather than fields of `number`: the text's bytes could alias
  // them, which would keep the digit loop from holding them in registers.
  std::uint64_t whole = 0;     // the first 19 significant digits
  int significant = 0;         // significant digits used, up to 19
  long long placeOfPoint = 0;  // digits from the first significant one to the point
  long long digitsAfterPoint = 0;
  bool point = false;
  bool anySignificant = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    const auto digit = static_cast<unsigned>(c - '0');
    if (digit <= 9) {
      if (point) ++digitsAfterPoint;
      if (anySignificant || digit != 0) {
        anySignificant = true;
        if (!point) ++placeOfPoint;
        if (significant < kSignificantDigits) {
          whole = whole * 10 + digit;
          ++significant;
        }
      } else if (point) {
        --placeOfPoint;  // a zero after the point before any other digit only places it
      }
    } else if (c == '.' && !point) {
      point = true;
    } else if (!IsBlankInNumber(c)) {
      break;
    }
  }
  number.point = point;
  number.digitsAfterPoint = digitsAfterPoint;

  long long exponent = 0;
  skipBlanks();
  if (at < text.size() && (Capital(text[at]) == 'E' || Capital(text[at]) == 'D')) {
    ++at;
    number.exponent = true;
    bool negativeExponent = false;
    skipBlanks();
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      negativeExponent = text[at] == '-';
      ++at;
    }
    for (;;) {
      skipBlanks();
      if (at == text.size() || !IsDigit(text[at])) break;
      exponent = std::min<long long>(exponent * 10 + (text[at] - '0'), kLargestExponent);
      ++at;
    }
    if (negativeExponent) exponent = -exponent;
  }

  if (!anySignificant) return number;  // 0, positive, whatever the exponent

  for (; significant < kSignificantDigits; ++significant) whole *= 10;
  // whole * 10^scale is the written number cut to 19 significant digits.
  const long long scale = std::clamp<long long>(exponent + placeOfPoint - kSignificantDigits,
                                                kLowestScale, kHighestScale);
  const Extended value = ScaleByPowerOfTen(ToExtended(whole), static_cast<int>(scale));
  if (ExceedsDouble(value)) throw RunTimeFailure(kOverflow, "ParseNumber");
  number.value = negative ? -ToDouble(value) : ToDouble(value);
  return number;
}

}  // namespace

double ParseNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsLeadingBlank(text[at])) ++at;
  Written number;
  if (at < text.size() && text[at] == '&') {
    ++at;
    number = ReadRadixForm(text, at);
  } else {
    number = ReadDecimalForm(text, at);
  }
  while (at < text.size() && text[at] == ' ') ++at;  // the blank alone, see IsLeadingBlank
  if (at < text.size()) CheckTypeCharacter(number, text[at]);
  return number.value;
}

float ToSingle(double value) {
  const auto single = static_cast<float>(value);
  if (std::isinf(single)) throw RunTimeFailure(kOverflow, "ToSingle");
  return single;
}

}  // namespace partseek
