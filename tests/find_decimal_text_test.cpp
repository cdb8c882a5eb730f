// Number texts for scripts: the shortest decimal of a single, and the double
// nearest it, through the remembering table and past it; figures worked
// out from decimals to twelve significant digits.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "find/decimal_text.hpp"
#include "tests/find_program.hpp"

namespace partseek::find {
namespace {

float ReadSingle(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(error, std::errc());
  EXPECT_EQ(end, text.data() + text.size()) << text;
  return value;
}

double ReadDouble(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(error, std::errc());
  EXPECT_EQ(end, text.data() + text.size()) << text;
  return value;
}

// The shortest decimal worked out the slow way, one digit more at a time.
using partseek::testing::ShortestText;

TEST(FindDecimalText, ShortestDecimalsOfChosenSingles) {
  DecimalTexts texts;
  struct Case {
    float value;
    std::string_view text;
    double decimal;  // the double nearest the text
  };
  const Case cases[] = {
      {680000.0f, "680000", 680000.0},
      {4700.0f, "4700", 4700.0},
      {0.47f, "0.47", 0.47},
      {1.1f, "1.1", 1.1},
      {4.75e3f, "4750", 4750.0},
      // As long plain as with an exponent: plain.
      {2.21e7f, "22100000", 22100000.0},
      // Shorter with an exponent.
      {1e-10f, "1e-10", 1e-10},
      {4.7e-9f, "4.7e-09", 4.7e-9},
      {1e12f, "1e+12", 1e12},
      {2.2e-3f, "0.0022", 0.0022},
      // The least subnormal and the largest single, the longest exponents.
      {std::bit_cast<float>(std::uint32_t{1}), "1e-45", 1e-45},
      {3.4028235e38f, "3.4028235e+38", 3.4028235e38},
      // Beyond 2^24 a single holds an integer with more digits than its
      // decimal: the decimal, not the integer.
      {123456789.0f, "123456790", 123456790.0},
      {16777217.0f, "16777216", 16777216.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(texts.Shortest(c.value), c.text);
    // A second time, from the table, with the same decimal.
    const Decimal decimal = texts.Of(c.value);
    EXPECT_EQ(decimal.text, c.text);
    EXPECT_EQ(decimal.value, c.decimal);
  }
}

TEST(FindDecimalText, EveryTextIsTheShortestAndReadsBack) {
  // Random finite singles of either sign by bit pattern, many more than
  // the table has slots, so slots are taken over; each is asked for twice,
  // the second time after the others, so that a slot giving another
  // value's text or decimal would show.
  DecimalTexts texts;
  std::mt19937 random(20261225);
  std::uniform_int_distribution<std::uint32_t> magnitude(0, 0x7f7fffff);
  std::uniform_int_distribution<std::uint32_t> sign(0, 1);
  std::vector<float> values;
  for (int i = 0; i < 20000; ++i) {
    values.push_back(std::bit_cast<float>(magnitude(random) | sign(random) << 31));
  }
  for (int round = 0; round < 2; ++round) {
    for (const float value : values) {
      const Decimal decimal = texts.Of(value);
      const std::string text(decimal.text);
      ASSERT_EQ(text, ShortestText(value));
      ASSERT_EQ(std::bit_cast<std::uint32_t>(ReadSingle(text)), std::bit_cast<std::uint32_t>(value))
          << text;
      ASSERT_EQ(decimal.value, ReadDouble(text)) << text;
    }
  }
}

std::string Figure(double value) {
  std::string out;
  AppendFigure(out, value);
  return out;
}

TEST(FindDecimalText, FiguresToTwelveSignificantDigits) {
  struct Case {
    double value;
    std::string_view text;
  };
  const Case cases[] = {
      {0.0, "0"},
      // Negative zero, which a difference of equal values can give, is
      // written as zero.
      {-0.0, "0"},
      {100.0, "100"},
      {-50.0, "-50"},
      // The rounding noise of a computation on decimals goes.
      {0.27499999999999997, "0.275"},
      {899.99999999998863, "900"},
      {-9.0909090909090917, "-9.09090909091"},
      {33.333333333333336, "33.3333333333"},
      // Twelve digits before the point are still plain, thirteen are not.
      {150000000000.0, "150000000000"},
      {999999999999.0, "999999999999"},
      {999999999999.5, "1e+12"},
      {1.5e12, "1.5e+12"},
      {2.5e30, "2.5e+30"},
      // Down to 0.0001 plain, below that with an exponent.
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {-3.2e-7, "-3.2e-07"},
      {8.99999999999999e-08, "9e-08"},
      {4.23e-12, "4.23e-12"},
      {1e-300, "1e-300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Figure(c.value), c.text);
  }
}

TEST(FindDecimalText, FiguresAreWhatPrintfWritesWithTwelveDigits) {
  // Values over the magnitudes errors, ratios and the ranges of parts
  // (capacitances down to 1e-16) mostly have, where the figures are worked
  // out without the exact conversion, and over the whole range of
  // doubles, of either sign.
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> common(-17.0, 12.0);
  std::uniform_real_distribution<double> exponent(-300.0, 300.0);
  for (int i = 0; i < 200000; ++i) {
    const double power = i % 4 < 2 ? common(random) : exponent(random);
    const double value = (i % 2 ? -1 : 1) * std::pow(10.0, power);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.12g", value);
    const std::string text = Figure(value);
    ASSERT_EQ(text, expected);
    // Within half a unit of the twelfth digit.
    ASSERT_LE(std::fabs(ReadDouble(text) - value), std::fabs(value) * 5.0001e-12) << text;
  }
}

// The values whose shortest digits are thirteen ending in 5, the midpoints
// of twelve-digit decimals, where only the value's own side of the
// midpoint decides; and nines that round up to the next power of ten.
TEST(FindDecimalText, FiguresAtTheMidpointsOfTwelveDigits) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<long long> twelve(100000000000LL, 999999999999LL);
  std::uniform_int_distribution<int> exponent(-30, 30);
  int midpoints = 0;
  for (int i = 0; i < 20000; ++i) {
    char decimal[64];
    std::snprintf(decimal, sizeof decimal, "%lld5e%d", twelve(random), exponent(random));
    const double value = std::strtod(decimal, nullptr);
    char shortest[64];
    const auto end =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    // Those the double holds as the midpoint itself, thirteen digits.
    if (end.ptr - shortest > 2 && std::string_view(shortest, end.ptr).find('e') == 14) ++midpoints;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.12g", value);
    ASSERT_EQ(Figure(value), expected) << decimal;
  }
  EXPECT_GT(midpoints, 10000);
  for (const double nines : {9.9999999999996, 99999.999999999993, 0.99999999999997}) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.12g", nines);
    EXPECT_EQ(Figure(nines), expected);
  }
}

// Remembered figures are the figures themselves, whether made anew, found
// again, or made again after others took their place in the table.
TEST(FindDecimalText, RepeatedFiguresAreTheFigures) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> power(-16.0, 12.0);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) values.push_back(std::pow(10.0, power(random)));
  DecimalTexts texts;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i + 2 < values.size(); ++i) {
      const double a = values[i];
      const double b = -values[i + 1];
      const double c = values[i + 2];
      ASSERT_EQ(texts.RepeatedFigures(a, b, c, ",", ";"),
                Figure(a) + "," + Figure(b) + ";" + Figure(c));
    }
  }
  EXPECT_EQ(texts.RepeatedFigures(-0.0, 1, 2, " ", " "), "0 1 2");
  // Texts between them longer than a slot holds.
  const std::string gap(100, '.');
  EXPECT_EQ(texts.RepeatedFigures(1, 2, 3, gap, gap), "1" + gap + "2" + gap + "3");
}

}  // namespace
}  // namespace partseek::find
