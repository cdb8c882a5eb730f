// QuantityAt on the words of stock lines and ReadQuantityCell on CSV
// cells, each on a table worked out by hand: the forms of a quantity, the
// words that look like one and are not (a dielectric, a package), whole
// numbers too large to hold, and digit groups right and wrong.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "find/stock_quantity.hpp"
#include "tests/parse_oracle.hpp"

namespace partseek::find {
namespace {

using partseek::testing::Visible;

constexpr long long kMost = 9223372036854775807;

const std::string kTimes = "\xC3\x97";

// The words a line's reader gives QuantityAt, and their trace.
std::vector<std::string_view> Views(const std::vector<std::string>& words) {
  return {words.begin(), words.end()};
}

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) {
    joined += '[';
    joined += Visible(word);
    joined += ']';
  }
  return joined;
}

TEST(FindStockQuantityTest, QuantityWords) {
  struct Case {
    std::vector<std::string> words;
    std::optional<long long> count;  // of a quantity
    std::size_t taken;
  };
  const std::vector<Case> quantities = {
      {{"x20"}, 20, 1},
      {{"X20", "1%"}, 20, 1},
      {{kTimes + "20"}, 20, 1},
      {{"x007"}, 7, 1},
      {{"x0"}, 0, 1},
      {{"qty", "20", "0603"}, 20, 2},
      {{"QTY", "20"}, 20, 2},
      {{"Qty:20"}, 20, 1},
      {{"qty=20"}, 20, 1},
      {{"qty:", "20"}, 20, 2},
      {{"qty=", "3"}, 3, 2},
      {{"x9223372036854775807"}, kMost, 1},
      // Quantities that are no whole number.
      {{"x9223372036854775808"}, std::nullopt, 1},
      {{"qty"}, std::nullopt, 1},
      {{"qty", "abc"}, std::nullopt, 2},
      {{"qty", "-5"}, std::nullopt, 2},
      {{"qty:2.5"}, std::nullopt, 1},
      {{"qty:", "x20"}, std::nullopt, 2},
      {{"qtyabc"}, std::nullopt, 1},
      {{"qty", "5,000"}, std::nullopt, 2},
  };
  for (const Case& c : quantities) {
    SCOPED_TRACE(Joined(c.words));
    const std::optional<QuantityWords> got = QuantityAt(Views(c.words));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->count, c.count);
    EXPECT_EQ(got->words, c.taken);
  }
  const std::vector<std::vector<std::string>> others = {
      {},       {"X7R"},  {"x7r"}, {"x"},  {"\xC3\x97"}, {"x-5"}, {"x2.5"},
      {"xx20"}, {"0603"}, {"20"},  {"qt"}, {"q", "20"},  {"20x"}, {kTimes + "7R"},
  };
  for (const auto& words : others) {
    SCOPED_TRACE(Joined(words));
    EXPECT_FALSE(QuantityAt(Views(words)).has_value());
  }
}

TEST(FindStockQuantityTest, QuantityCells) {
  struct Case {
    std::string_view text;
    std::optional<long long> count;
  };
  const std::vector<Case> cases = {
      {"5000", 5000},
      {"5,000", 5000},
      {"5 000", 5000},
      {"1,234,567", 1234567},
      {"12 345 678", 12345678},
      {"999,999", 999999},
      {"0", 0},
      {"007", 7},
      {"9,223,372,036,854,775,807", kMost},
      {"9,223,372,036,854,775,808", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"5,00", std::nullopt},
      {"5,0000", std::nullopt},
      {"1234,567", std::nullopt},
      {",500", std::nullopt},
      {"5,", std::nullopt},
      {"5,000,", std::nullopt},
      {"5,000 000", std::nullopt},
      {"5 000,000", std::nullopt},
      {"5  000", std::nullopt},
      {"5.000", std::nullopt},
      {"2.5", std::nullopt},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {"1e3", std::nullopt},
      {"x20", std::nullopt},
      {"20 pcs", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Visible(c.text));
    EXPECT_EQ(ReadQuantityCell(c.text), c.count);
  }
}

}  // namespace
}  // namespace partseek::find
