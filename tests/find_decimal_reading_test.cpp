// Decimal texts read without std::from_chars, against std::from_chars
// itself: the same double for every text it reads, and the same refusals;
// and the decimals of small errors against 1 - floor(log10(magnitude)).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "find/answer_parts.hpp"
#include "find/decimal_reading.hpp"

namespace partseek::find {
namespace {

// What std::from_chars reads from the whole text as a finite number.
std::optional<double> FromChars(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The same double, bit for bit (a negative zero is not zero).
::testing::AssertionResult SameDouble(std::optional<double> got, std::optional<double> expected) {
  if (got.has_value() != expected.has_value() ||
      (got && std::signbit(*got) != std::signbit(*expected)) || (got && *got != *expected)) {
    return ::testing::AssertionFailure()
           << (got ? std::to_string(*got) : "nothing") << " where std::from_chars reads "
           << (expected ? std::to_string(*expected) : "nothing");
  }
  return ::testing::AssertionSuccess();
}

TEST(FindDecimalReading, ChosenTextsReadAsFromCharsReadsThem) {
  const char* const texts[] = {
      // The exact path and its edges: 15 and 16 digits, 10^22 and 10^23.
      "4700", "4.7", "0.47", ".5", "5.", "-0", "0", "000.000", "0.0047", "4.700", "123456789012345",
      "1234567890123456", "9007199254740993", "1e22", "1e23", "3e-22", "3e-23", "1.5e+3", "1.5E-3",
      "2.2e-05",
      // Halfway cases that need more than the fast path.
      "9007199254740992.5", "0.1000000000000000055511151231257827", "2.4703282292062328e-324",
      "1e-310", "4.9e-324", "1.7976931348623157e308", "0e99999999999999999999",
      // Refusals: out of range, and texts that are no plain number.
      "1e400", "1e-400", "2e-324", "1.7976931348623159e308", "", "-", ".", "+1", " 1", "1 ", "1e",
      "1e+", "0x10", "inf", "nan", "1..2", "1e5.5", "--1", "1,5", "e5"};
  for (const char* text : texts) {
    EXPECT_TRUE(SameDouble(ReadPlainNumber(text), FromChars(text))) << '"' << text << '"';
  }
}

TEST(FindDecimalReading, ShortestTextsOfRandomDoublesReadBackExactly) {
  std::mt19937_64 random(20270103);
  int checked = 0;
  while (checked < 20000) {
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    char text[40];
    const bool scientific = checked % 2 == 0;
    const char* end =
        scientific
            ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr
            : std::to_chars(text, text + sizeof text, value).ptr;
    const std::string_view written(text, static_cast<std::size_t>(end - text));
    ASSERT_TRUE(SameDouble(NearestDouble(written), FromChars(written))) << written;
    ++checked;
  }
}

TEST(FindDecimalReading, ShortDecimalsOfEveryScaleReadAsFromCharsReadsThem) {
  // Decimals of up to 17 digits at powers of ten across the exact path's
  // bounds, where a wrong power or a lost digit would show.
  std::mt19937_64 random(63);
  for (int exponent = -40; exponent <= 40; ++exponent) {
    for (int digits = 1; digits <= 17; ++digits) {
      std::string text = std::to_string(random() % 9 + 1);
      for (int i = 1; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
      text += 'e';
      text += std::to_string(exponent);
      EXPECT_TRUE(SameDouble(NearestDouble(text), FromChars(text))) << text;
    }
  }
}

// Two digits of a small error: the decimals by the mathematics library.
std::string ShownByLogarithm(double percent) {
  const double magnitude = std::fabs(percent);
  const int decimals = std::min(6, 1 - static_cast<int>(std::floor(std::log10(magnitude))));
  char text[64];
  std::snprintf(text, sizeof text, "%+.*f%%", decimals, percent);
  return text;
}

TEST(FindDecimalReading, SmallErrorsTakeTheDecimalsOfTheirLogarithm) {
  // Around each power of ten from 0.1 down to 1e-5, where the decimals
  // change, a thousand doubles either side.
  for (const double power : {0.1, 0.01, 0.001, 1e-4, 1e-5}) {
    double below = power;
    double above = power;
    for (int step = 0; step < 1000; ++step) {
      below = std::nextafter(below, 0.0);
      for (const double magnitude : {below, above}) {
        if (magnitude >= 0.1 || magnitude < 0.95e-6) continue;
        ASSERT_EQ(ShownFineError(magnitude), ShownByLogarithm(magnitude)) << magnitude;
        ASSERT_EQ(ShownFineError(-magnitude), ShownByLogarithm(-magnitude)) << magnitude;
      }
      above = std::nextafter(above, 1.0);
    }
  }
  // And spread over the whole range.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(std::log10(0.95e-6), -1.0);
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::pow(10.0, exponent(random));
    if (magnitude >= 0.1 || magnitude < 0.95e-6) continue;
    ASSERT_EQ(ShownFineError(magnitude), ShownByLogarithm(magnitude)) << magnitude;
  }
}

}  // namespace
}  // namespace partseek::find
