// The digits behind a marking code: a value as the decimal it stands for,
// its significant digits times a power of ten, so that codes are made and
// read by moving digits, never by multiplying rounded numbers; and the two
// layouts resistor and capacitor codes share, R as the point and a fixed
// count of significant digits followed by their power of ten.
//
//   DigitsOf(4700.0)  == {"47", 2}     DigitsOf(0.005) == {"5", -3}
//   PointCode({"47", -1}, 3) == "4R7"  PointCode({"5", -3}, 4) == "R005"
//   PointCode({"1", 1}, 4) == "10R0"   ReadPointCode("R47") == {"47", -2}
//   FixedDigitsOf({"47", 2}, 2) == {"47", 2}  FixedDigitsOf({"1", 1}, 3) == {"100", -1}
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace partseek::find {

// A value above zero: `digits` times 10^exponent, the digits without a
// leading or a trailing 0.
struct DecimalDigits {
  std::string digits;
  int exponent;

  // The power of ten of the first digit: 2 for 470, -1 for 0.47.
  int Lead() const { return exponent + static_cast<int>(digits.size()) - 1; }
  friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// The shortest decimal that reads back to the value; none for zero, a
// negative or a value that is not finite.
std::optional<DecimalDigits> DigitsOf(double value);

// The digits as written in a code, perhaps with leading or trailing zeros,
// times 10^exponent; none when every digit is 0.
std::optional<DecimalDigits> Normalised(std::string_view digits, int exponent);

// The double nearest the decimal.
double ValueOf(const DecimalDigits& decimal);

// The value with `length` characters, R standing for the point: every
// character but the R a digit, no 0 before the R as the first character,
// at least one digit after it. None when the value needs more digits than
// that, or is 10^(length - 2) or more.
std::optional<std::string> PointCode(const DecimalDigits& decimal, int length);

// A text of digits with one R among them (upper case) read as the value
// with R as the point; none for any other text, and for a value of zero.
std::optional<DecimalDigits> ReadPointCode(std::string_view code);

// A value as a fixed count of digits, the first not 0, times 10^power.
struct FixedDigits {
  std::string digits;
  int power;
  friend bool operator==(const FixedDigits&, const FixedDigits&) = default;
};

// The value as exactly `count` digits; none when it has more significant
// digits than that.
std::optional<FixedDigits> FixedDigitsOf(const DecimalDigits& decimal, int count);

inline bool IsCodeDigit(char c) { return c >= '0' && c <= '9'; }
// A letter of a code, which UpperCase has put in upper case.
inline bool IsCodeLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Why a code's text cannot be a code at all: it is empty, or a character
// is neither a digit nor a letter. None when it is made of both.
std::optional<std::string> CodeTextFault(std::string_view code);

// The code with a to z in upper case: markings are printed in capitals,
// and a code typed in small letters means the same.
std::string UpperCase(std::string_view code);

}  // namespace partseek::find
