// Number texts for scripts: plain decimals of singles that read back to the
// same single, through the remembering table and past it; percents to six
// decimals in their short form.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "find/decimal_text.hpp"

namespace partseek::find {
namespace {

float ReadSingle(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(error, std::errc());
  EXPECT_EQ(end, text.data() + text.size()) << text;
  return value;
}

TEST(FindDecimalText, PlainDecimalsOfChosenSingles) {
  DecimalTexts texts;
  struct Case {
    float value;
    std::string_view text;
  };
  const Case cases[] = {
      {4.7e-9f, "0.0000000047"},
      {2.21e7f, "22100000"},
      {4700.0f, "4700"},
      {0.47f, "0.47"},
      {1e-12f, "0.000000000001"},
      // The least subnormal is too long for the table and still comes out.
      {std::bit_cast<float>(std::uint32_t{1}), "0.000000000000000000000000000000000000000000001"},
      // As long as the same value with fewer digits, and exact.
      {3.4028235e38f, "340282346638528859811704183484516925440"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts.PlainDecimal(c.value), c.text);
    // A second time, from the table.
    EXPECT_EQ(texts.PlainDecimal(c.value), c.text);
  }
}

TEST(FindDecimalText, EveryTextReadsBackAndIsPlain) {
  // Random positive singles by bit pattern, many more than the table has
  // slots, so slots are taken over; each is asked for twice, the second
  // time after others, so a slot giving another value's text would show.
  DecimalTexts texts;
  std::mt19937 random(20261225);
  std::uniform_int_distribution<std::uint32_t> positive(1, 0x7f7fffff);
  std::vector<float> values;
  for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<float>(positive(random)));
  for (int round = 0; round < 2; ++round) {
    for (const float value : values) {
      const std::string text(texts.PlainDecimal(value));
      ASSERT_EQ(text.find_first_not_of("0123456789."), std::string::npos) << text;
      ASSERT_EQ(ReadSingle(text), value) << text;
    }
  }
}

std::string Percent(double percent) {
  std::string out;
  AppendPercent(out, percent);
  return out;
}

TEST(FindDecimalText, PercentsInTheirShortForm) {
  struct Case {
    double percent;
    std::string_view text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {100.0, "100"},
      {-7.8431372549019605, "-7.843137"},
      {1.0638297872340425, "1.06383"},
      {-50.0, "-50"},
      {0.0000004, "0"},
      {-0.0000004, "0"},
      {0.0000006, "0.000001"},
      {-0.0000006, "-0.000001"},
      {999999.9999996, "1000000"},
      {1.5e11, "150000000000"},
      {2.5e30, "2.5e+30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(Percent(c.percent), c.text);
  }
}

TEST(FindDecimalText, PercentsAreTheNearestMillionth) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> magnitude(-12.0, 11.5);
  for (int i = 0; i < 100000; ++i) {
    const double percent = (i % 2 ? -1 : 1) * std::pow(10.0, magnitude(random));
    const std::string text = Percent(percent);
    SCOPED_TRACE(text);
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
      ASSERT_LE(text.size() - point - 1, 6u);
      ASSERT_NE(text.back(), '0');
    }
    ASSERT_NE(text, "-0");
    // Within half a millionth, give or take the rounding of the product.
    ASSERT_LE(std::fabs(read - percent), 0.5e-6 + std::fabs(percent) * 1e-15);
  }
}

}  // namespace
}  // namespace partseek::find
