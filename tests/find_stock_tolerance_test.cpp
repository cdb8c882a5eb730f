// ReadTolerance on tables worked out from the letter tables (resistors;
// capacitors from 10 pF up; below 10 pF widths in picofarads over the
// part's value) and on percentages with and without their signs, with the
// texts that give no tolerance; and the word shapes a stock line's reader
// tells tolerances by.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "find/stock_tolerance.hpp"
#include "tests/parse_oracle.hpp"

namespace partseek::find {
namespace {

using partseek::testing::Visible;

// The sign's two UTF-8 bytes stand in a literal of their own because a hex escape takes in every
// hex digit after it: written in one literal with "1%", the 1 would join the last escape. Rows
// where - or % follows can spell the bytes in place. The degree sign below has the same trouble
// with the C after it.
const std::string kPlusMinus = "\xC2\xB1";
const std::string kDegree = "\xC2\xB0";

constexpr Value Ohms(double amount) { return {Quantity::kResistance, amount}; }
constexpr Value Farads(double amount) { return {Quantity::kCapacitance, amount}; }

// `bareNumber` is handed to ReadTolerance as its third argument and lets a number stand without
// its percent sign, as in a Tolerance cell. An empty `percent`, written {} in the rows, means the
// text must give no tolerance.
struct Case {
  std::string text;
  Value part;
  bool bareNumber;
  std::optional<double> percent;
};

// A failed ASSERT_EQ returns from this function only, so the rows after it are skipped while the
// calling test goes on, for instance with its next capacitance.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(Visible(c.text) + " of " + std::to_string(c.part.amount) +
                 (c.part.quantity == Quantity::kResistance ? " ohm" : " F") +
                 (c.bareNumber ? " in a cell" : ""));
    const std::optional<double> got = ReadTolerance(c.text, c.part, c.bareNumber);
    // Comparing presence first keeps the lines below from reading an empty optional; the message
    // shows an unexpected result, or 0 where one was missing.
    ASSERT_EQ(got.has_value(), c.percent.has_value()) << (got ? *got : 0.0);
    if (c.percent) {
      // The comparison allows a few units in the last place, since percentages such as 100 / 9.99
      // come from a division that may round differently.
      EXPECT_DOUBLE_EQ(*got, *c.percent);
    }
  }
}

TEST(FindStockToleranceTest, ResistorLetters) {
  const Value part = Ohms(4700);
  Check({
      {"E", part, false, 0.005},
      {"L", part, false, 0.01},
      {"P", part, false, 0.02},
      {"A", part, false, 0.05},
      {"W", part, false, 0.05},
      {"B", part, false, 0.1},
      {"C", part, false, 0.25},
      {"D", part, false, 0.5},
      {"F", part, false, 1},
      {"G", part, false, 2},
      {"H", part, false, 3},
      {"J", part, false, 5},
      {"K", part, false, 10},
      {"M", part, false, 20},
      {"N", part, false, 30},
      // Asymmetric, unknown, or not one upper-case letter.
      {"Z", part, false, {}},
      {"Q", part, false, {}},
      {"R", part, false, {}},
      {"X", part, false, {}},
      {"f", part, false, {}},
      {"FF", part, false, {}},
      {"K", Ohms(0.01), false, 10},
  });
}

// 10 pF itself belongs to this table, so the loop starts on the boundary. F is 1 % here but 1 pF
// in the table below it, and A to D, which are widths there, give nothing.
TEST(FindStockToleranceTest, CapacitorLettersFromTenPicofarads) {
  for (const double amount : {10e-12, 100e-9, 4.7e-6, 1.0}) {
    const Value part = Farads(amount);
    Check({
        {"F", part, false, 1},
        {"G", part, false, 2},
        {"J", part, false, 5},
        {"K", part, false, 10},
        {"M", part, false, 20},
        {"A", part, false, {}},
        {"B", part, false, {}},
        {"C", part, false, {}},
        {"D", part, false, {}},
        {"E", part, false, {}},
        {"H", part, false, {}},
        {"L", part, false, {}},
        {"N", part, false, {}},
        {"W", part, false, {}},
        {"P", part, false, {}},
        {"Z", part, false, {}},
        {"Q", part, false, {}},
    });
  }
}

// 0.05, 0.1, 0.25, 0.5, 1 and 2 pF of 5 pF are 1, 2, 5, 10, 20 and 40 %.
TEST(FindStockToleranceTest, CapacitorLettersBelowTenPicofarads) {
  const Value five = Farads(5e-12);
  // Just under the boundary F is still 1 pF wide, 1 / 9.99 or about 10.01 %, where at 10 pF it
  // would be 1 %.
  const Value almostTen = Farads(9.99e-12);
  const Value two = Farads(2e-12);
  // The value is 0.4 pF: C gives 0.25 / 0.4 = 62.5 %, while D gives 125 % and is refused, as is
  // any row reaching 100 %.
  const Value tenth = Farads(0.4e-12);
  Check({
      {"A", five, false, 1},
      {"B", five, false, 2},
      {"C", five, false, 5},
      {"D", five, false, 10},
      {"F", five, false, 20},
      {"G", five, false, 40},
      {"J", five, false, {}},
      {"K", five, false, {}},
      {"M", five, false, {}},
      {"E", five, false, {}},
      {"P", five, false, {}},
      {"Z", five, false, {}},
      {"F", almostTen, false, 100 / 9.99},
      {"D", two, false, 25},
      // 1 pF of 2 pF is 50 %; 2 pF of it is 100 %, 0.5 pF of 0.4 pF 125 %.
      {"F", two, false, 50},
      {"G", two, false, {}},
      {"D", tenth, false, {}},
      {"C", tenth, false, 62.5},
  });
}

// Accepted percentages run from 0 up to but not including 100. The sign must be a plus-minus form,
// so a lone + or - before a nonzero number is refused.
TEST(FindStockToleranceTest, Percentages) {
  const Value part = Ohms(100);
  Check({
      {"1%", part, false, 1},
      {kPlusMinus + "1%", part, false, 1},
      {"+-1%", part, false, 1},
      {"+/-1%", part, false, 1},
      {"0.5%", part, false, 0.5},
      {".1%", part, false, 0.1},
      {"0%", part, false, 0},
      {"99.99%", part, false, 99.99},
      {"1e1%", part, false, 10},
      {"100%", part, false, {}},
      {"250%", part, false, {}},
      {"-1%", part, false, {}},
      {"\xC2\xB1-1%", part, false, {}},
      {"+1%", part, false, {}},
      {"%", part, false, {}},
      {"\xC2\xB1%", part, false, {}},
      {"abc%", part, false, {}},
      {"1%%", part, false, {}},
      {"1,5%", part, false, {}},
      {"1", part, false, {}},
      {"1e999%", part, false, {}},
      // A Tolerance cell may leave out the percent sign, and blanks
      // around the number.
      {"1", part, true, 1},
      {kPlusMinus + "5", part, true, 5},
      {" 2.5 % ", part, true, 2.5},
      {"J", part, true, 5},
      {"100", part, true, {}},
      {"", part, true, {}},
      {"five", part, true, {}},
  });
}

// Kept out of the tables because -0.0 compares equal to 0.0; only signbit shows that the minus was
// dropped.
TEST(FindStockToleranceTest, NegativeZeroIsZero) {
  const std::optional<double> got = ReadTolerance("-0%", Ohms(1), false);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, 0.0);
  EXPECT_FALSE(std::signbit(*got));
}

// These predicates judge shape, not meaning: "%" counts as a percentage word and Z as a table
// letter, though ReadTolerance gets no tolerance from either.
TEST(FindStockToleranceTest, WordShapes) {
  struct Shape {
    std::string word;
    bool tableLetter;
    bool letter;
    bool percentage;
    bool signedPercentage;
  };
  // In these rows a table letter is also a letter word, and a signed percentage also a percentage.
  // The ppm row starts with a plus-minus sign yet matches nothing, so a temperature coefficient
  // isn't taken for a tolerance.
  const std::vector<Shape> shapes = {
      {"F", true, true, false, false},
      {"Z", true, true, false, false},
      {"W", true, true, false, false},
      {"Q", false, true, false, false},
      {"R", false, true, false, false},
      {"T", false, true, false, false},
      {"k", false, false, false, false},
      {"FF", false, false, false, false},
      {"1%", false, false, true, false},
      {"%", false, false, true, false},
      {kPlusMinus + "1%", false, false, true, true},
      {"+-1%", false, false, true, true},
      {"+/-0.5%", false, false, true, true},
      {kPlusMinus + "100ppm/" + kDegree + "C", false, false, false, false},
      {"", false, false, false, false},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(Visible(shape.word));
    EXPECT_EQ(IsToleranceLetter(shape.word), shape.tableLetter);
    EXPECT_EQ(IsLetterWord(shape.word), shape.letter);
    EXPECT_EQ(IsPercentageWord(shape.word), shape.percentage);
    EXPECT_EQ(IsSignedPercentageWord(shape.word), shape.signedPercentage);
  }
}

}  // namespace
}  // namespace partseek::find
