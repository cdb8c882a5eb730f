// The digits behind marking codes: a double as the decimal it stands for,
// the decimal back as the nearest double, and the R-as-point and fixed
// digit layouts the codes share.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "find/marking_digits.hpp"

namespace partseek::find {
namespace {

// A DecimalDigits is a string of digits and the power of ten of its last digit, so 4700 is 47 x
// 10^2 and 0.005 is 5 x 10^-3.
TEST(FindMarkingDigits, DoublesGiveTheShortestDecimal) {
  struct Case {
    double value;
    DecimalDigits decimal;
  };
  const Case cases[] = {
      {4700, {"47", 2}},
      {0.005, {"5", -3}},
      {1, {"1", 0}},
      {0.47, {"47", -2}},
      {976e5, {"976", 5}},
      {1.78e6, {"178", 4}},
      {4.7e-12, {"47", -13}},
      {123456789, {"123456789", 0}},
      {0.1 + 0.2, {"30000000000000004", -17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DigitsOf(c.value), c.decimal);
    // The way back is compared without a margin, so no digit may be lost: 0.1 + 0.2 is not the
    // double 0.3 and needs all seventeen digits.
    EXPECT_EQ(ValueOf(c.decimal), c.value);
  }
  // Zero, negative and non-finite values have no such decimal, so callers must expect an empty
  // optional.
  for (const double value : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(DigitsOf(value), std::nullopt) << value;
  }
}

// The number given is the power of the last digit. Each zero dropped at the end raises it by one,
// so 0470 with 1 becomes 47 with 2, while zeros at the front leave it alone.
TEST(FindMarkingDigits, CodeDigitsLoseTheirZeros) {
  EXPECT_EQ(Normalised("0470", 1), (DecimalDigits{"47", 2}));
  EXPECT_EQ(Normalised("005", -3), (DecimalDigits{"5", -3}));
  EXPECT_EQ(Normalised("100", 0), (DecimalDigits{"1", 2}));
  EXPECT_EQ(Normalised("000", 5), std::nullopt);
  EXPECT_EQ(Normalised("", 0), std::nullopt);
}

TEST(FindMarkingDigits, RStandsForThePoint) {
  struct Case {
    DecimalDigits decimal;
    int length;
    std::optional<std::string> code;
  };
  const Case cases[] = {
      {{"47", -1}, 3, "4R7"},         {{"47", -2}, 3, "R47"},  {{"1", 0}, 3, "1R0"},
      {{"5", -2}, 3, "R05"},          {{"1", 1}, 4, "10R0"},   {{"5", -3}, 4, "R005"},
      {{"562", -3}, 4, "R562"},       {{"47", -1}, 4, "4R70"}, {{"999", -1}, 4, "99R9"},
      {{"1", 1}, 3, std::nullopt},   // 10 and more: no digit is left after the R
      {{"5", -3}, 3, std::nullopt},  // more digits after the point than fit
      {{"475", -2}, 3, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decimal.digits + "e" + std::to_string(c.decimal.exponent));
    EXPECT_EQ(PointCode(c.decimal, c.length), c.code);
    if (c.code) {
      // Zeros that fill up the length vanish on reading: 4R70 is 470 with -2, which comes back as
      // 47 with -1.
      EXPECT_EQ(ReadPointCode(*c.code), c.decimal);
    }
  }
  EXPECT_EQ(ReadPointCode("47R"), (DecimalDigits{"47", 0}));
  EXPECT_EQ(ReadPointCode("0R5"), (DecimalDigits{"5", -1}));
  for (const char* code : {"R00", "4R7R", "4A7", "47", "4r7"}) {
    EXPECT_EQ(ReadPointCode(code), std::nullopt) << code;
  }
}

TEST(FindMarkingDigits, FixedDigitsAndTheirPower) {
  EXPECT_EQ(FixedDigitsOf({"47", 2}, 2), (FixedDigits{"47", 2}));
  // Filling up to three digits appends two zeros and lowers the power by two: 10 is 100 x 10^-1.
  EXPECT_EQ(FixedDigitsOf({"1", 1}, 3), (FixedDigits{"100", -1}));
  EXPECT_EQ(FixedDigitsOf({"976", 5}, 3), (FixedDigits{"976", 5}));
  // Digits beyond the length are refused, not rounded.
  EXPECT_EQ(FixedDigitsOf({"475", 1}, 2), std::nullopt);
}

TEST(FindMarkingDigits, CodeTextIsDigitsAndLetters) {
  EXPECT_EQ(CodeTextFault("2a474J"), std::nullopt);
  EXPECT_EQ(CodeTextFault(""), "no code given");
  EXPECT_EQ(CodeTextFault("4k7 "), "character 4 is neither a digit nor a letter");
  EXPECT_EQ(CodeTextFault("\xC2\xB5"), "character 1 is neither a digit nor a letter");
  EXPECT_EQ(UpperCase("2a474j\xC2\xB5"), "2A474J\xC2\xB5");
}

}  // namespace
}  // namespace partseek::find
