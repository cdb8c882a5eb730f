// Engineering text: the decimal's digits and power of ten, then the prefix
// and where the point goes, all on the digits, so that no division by a
// power of ten can add a stray digit.
#include "find/engineering_text.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <span>
#include <string_view>

#include "find/compared_values.hpp"

namespace partseek::find {

namespace {

struct Prefix {
  int power;
  std::string_view utf8;
  std::string_view ascii;
};

constexpr Prefix kOhmPrefixes[] = {
    {-3, "m", "m"}, {0, "", ""}, {3, "k", "k"}, {6, "M", "M"}, {9, "G", "G"}, {12, "T", "T"},
};
constexpr Prefix kFaradPrefixes[] = {
    {-12, "p", "p"}, {-9, "n", "n"}, {-6, "\u00b5", "u"}, {-3, "m", "m"}, {0, "", ""},
};

// The most zeros after the point, and digits before it, a number is
// written with before the exponent form takes over.
constexpr int kMostLeadingZeros = 3;
constexpr int kMostWholeDigits = 6;

// A positive decimal as its significant digits, without trailing zeros,
// and the power of ten of the first: 4.7e3 is {"47", 3}.
struct Digits {
  char text[32];
  int count;
  int exponent;
};

Digits DigitsOf(double value, int significant) {
  char text[64];
  // With a precision, as std::to_chars writes it, which would need the
  // mathematics library (decimal_reading.hpp says why).
  const char* const end =
      significant > 0
          ? text + std::snprintf(text, sizeof text, "%.*e", significant - 1, value)
          : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  const std::string_view scientific(text, static_cast<std::size_t>(end - text));
  const std::size_t e = scientific.find('e');
  Digits digits{};
  for (const char c : scientific.substr(0, e)) {
    if (c != '.') digits.text[digits.count++] = c;
  }
  while (digits.count > 1 && digits.text[digits.count - 1] == '0') --digits.count;
  std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                  scientific.data() + scientific.size(), digits.exponent);
  return digits;
}

// The digits with the point after the first `whole` of them (none or
// fewer: zeros after "0."; more than there are: zeros before the point).
void AppendNumber(std::string& out, const Digits& digits, int whole) {
  const std::string_view text(digits.text, static_cast<std::size_t>(digits.count));
  if (whole <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-whole), '0');
    out += text;
  } else if (whole >= digits.count) {
    out += text;
    out.append(static_cast<std::size_t>(whole - digits.count), '0');
  } else {
    out += text.substr(0, static_cast<std::size_t>(whole));
    out += '.';
    out += text.substr(static_cast<std::size_t>(whole));
  }
}

int FloorToThree(int exponent) {
  return exponent >= 0 ? exponent / 3 * 3 : -((2 - exponent) / 3 * 3);
}

}  // namespace

std::string ValueText(double value, Quantity quantity, bool utf8, int significant) {
  const Digits digits = DigitsOf(value, significant);
  const bool ohms = quantity == Quantity::kResistance;
  const std::span<const Prefix> prefixes =
      ohms ? std::span<const Prefix>(kOhmPrefixes) : std::span<const Prefix>(kFaradPrefixes);
  const std::string_view unit = ohms ? (utf8 ? "\u03a9" : "ohm") : "F";

  const int power = digits.exponent == -1
                        ? 0
                        : std::clamp(FloorToThree(digits.exponent), prefixes.front().power,
                                     prefixes.back().power);
  const int whole = digits.exponent - power + 1;
  std::string text;
  if (whole < -kMostLeadingZeros || whole > kMostWholeDigits) {
    AppendNumber(text, digits, 1);
    text += 'e';
    text += std::to_string(digits.exponent);
    text += ' ';
    text += unit;
    return text;
  }
  AppendNumber(text, digits, whole);
  text += ' ';
  const Prefix& prefix = *std::find_if(prefixes.begin(), prefixes.end(),
                                       [&](const Prefix& p) { return p.power == power; });
  text += utf8 ? prefix.utf8 : prefix.ascii;
  text += unit;
  return text;
}

std::string SingleText(float value, Quantity quantity, bool utf8) {
  return ValueText(NominalValue(value), quantity, utf8);
}

}  // namespace partseek::find
