// Colour bands from the digits of a value's decimal and the colour table:
// the only arithmetic is on the power of ten, an integer.
#include "find/colour_band_encoding.hpp"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "find/colour_code_table.hpp"
#include "find/decimal_text.hpp"
#include "find/engineering_text.hpp"
#include "find/find_types.hpp"

namespace partseek::find {

namespace {

// The least multiplier, pink's, and the most, white's.
constexpr int kLeastExponent = -3;
constexpr int kMostExponent = 9;
// The tolerance in percent that a missing band stands for. It is compared exactly, and ties 3
// bands to this tolerance alone.
constexpr double kNoToleranceBand = 20;

// A positive value's significant digits, trailing zeros dropped, and the
// power of ten of the first: 4700 is "47" and 3.
struct SignificantDigits {
  std::string digits;
  int power = 0;
};

// Without a precision, to_chars writes the shortest decimal that reads back, so the digits are
// those of the decimal and not of its binary neighbour: 4700 is written 4.7e+03. The value must be
// finite and above zero: infinity has no 'e' to stop the loop, and zero would be left with no
// digits.
SignificantDigits DigitsOf(double ohms) {
  char text[32];
  const char* end =
      std::to_chars(text, text + sizeof text, ohms, std::chars_format::scientific).ptr;
  SignificantDigits result;
  const char* at = text;
  for (; *at != 'e'; ++at) {
    if (*at != '.') result.digits += *at;
  }
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  ++at;
  // from_chars takes a minus sign but no plus.
  if (*at == '+') ++at;
  std::from_chars(at, end, result.power);
  return result;
}

std::string Figure(double value) {
  std::string text;
  AppendFigure(text, value);
  return text;
}

std::string Ohms(double value) { return ValueText(value, Quantity::kResistance, false); }

// The number of bands asked for, or the one the value and tolerance get.
int BandCount(std::optional<int> count, double tolerancePercent, std::size_t digits) {
  // A count asked for is kept even where the value or tolerance does not fit it; ColourBands then
  // says why.
  if (count) return *count;
  if (tolerancePercent == kNoToleranceBand) return 3;
  // 4700 at 5 % gets 4 bands, at 1 % it gets 5, and 4750 at 5 % gets 5 for its third digit. Six
  // bands come only when asked for.
  return tolerancePercent >= 2 && digits <= 2 ? 4 : 5;
}

}  // namespace

std::variant<std::vector<std::string_view>, std::string> ColourBands(double ohms,
                                                                     double tolerancePercent,
                                                                     std::optional<int> count,
                                                                     double tempcoPpm) {
  // First, because NaN would pass the comparisons below as false.
  if (!std::isfinite(ohms)) return "the value must be finite";
  if (ohms < 0) return "the value must be zero or above";
  if (count && (*count < 3 || *count > 6)) {
    return "colour bands come in 3, 4, 5 or 6, not " + std::to_string(*count);
  }
  // Zero has no significant digits to lay out, so it is answered before DigitsOf, whatever the
  // tolerance.
  if (ohms == 0) {
    if (count) return "a zero-ohm link is one black band, not " + std::to_string(*count);
    return std::vector<std::string_view>{DigitColour(0)->name};
  }

  const SignificantDigits value = DigitsOf(ohms);
  const int bands = BandCount(count, tolerancePercent, value.digits.size());
  const BandColour* tolerance = nullptr;
  if (bands == 3) {
    if (tolerancePercent != kNoToleranceBand) {
      return "3 bands mean +-20 %: +-" + Figure(tolerancePercent) +
             " % needs a tolerance band, in 4 bands or more";
    }
  } else {
    // Reached only when 4 to 6 bands were asked for, since BandCount answers 3 for this tolerance.
    if (tolerancePercent == kNoToleranceBand) {
      return "+-20 % is marked by leaving the tolerance band out, in 3 bands";
    }
    tolerance = ToleranceColour(tolerancePercent);
    if (tolerance == nullptr) {
      return "no colour stands for a tolerance of +-" + Figure(tolerancePercent) + " %";
    }
  }
  const BandColour* tempco = nullptr;
  // With fewer bands the temperature coefficient is not looked at.
  if (bands == 6) {
    tempco = TempcoColour(tempcoPpm);
    if (tempco == nullptr) {
      return "no colour stands for a temperature coefficient of " + Figure(tempcoPpm) + " ppm/K";
    }
  }

  const int places = DigitBandsOf(bands);
  const std::string held = std::to_string(bands) + " bands hold " + std::to_string(places);
  if (value.digits.size() > static_cast<std::size_t>(places)) {
    std::string reason =
        Ohms(ohms) + " has " + std::to_string(value.digits.size()) + " significant digits, " + held;
    if (!count && bands == 3) reason += " (+-20 % leaves the tolerance band out)";
    return reason;
  }
  // The digit bands read as one whole number, so its last place lies places - 1 below the first
  // digit. 4700 is 47 times 10^2 with two digit bands and 470 times 10^1 with three.
  const int exponent = value.power - (places - 1);
  if (exponent < kLeastExponent) {
    // The first digit is never 0, so the least is 10 or 100 times 10^-3.
    return Ohms(ohms) + " is too small for " + std::to_string(bands) + " bands: the least is " +
           Ohms(places == 2 ? 0.01 : 0.1);
  }
  if (exponent > kMostExponent) {
    return Ohms(ohms) + " is too large for " + std::to_string(bands) + " bands: the most is " +
           Ohms(places == 2 ? 99e9 : 999e9);
  }

  std::vector<std::string_view> names;
  for (int place = 0; place < places; ++place) {
    const std::size_t at = static_cast<std::size_t>(place);
    // Zeros dropped as trailing fill the places left: 4700 in three digit bands is 4, 7, 0.
    const int digit = at < value.digits.size() ? value.digits[at] - '0' : 0;
    names.push_back(DigitColour(digit)->name);
  }
  // The two bounds above keep the exponent among the multipliers that have a colour. The order of
  // these steps is the order of the bands: 4700 at 5 % gives yellow, violet, red, gold.
  names.push_back(MultiplierColour(exponent)->name);
  if (tolerance != nullptr) names.push_back(tolerance->name);
  if (tempco != nullptr) names.push_back(tempco->name);
  return names;
}

}  // namespace partseek::find
