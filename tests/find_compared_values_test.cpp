// How the searches compare values. NominalValue and Snapped against worked
// cases and against the tests' own versions of them on random bit patterns.
// DistanceBetween against the compiler's long double where its 64-bit
// significand holds the difference of two doubles exactly: doubles whose
// exponents lie within ten of each other. Its two parts must add up to the
// exact distance, the first being that distance rounded, and distances must
// compare as the exact ones do, also where the rounded ones are equal.
// Parts against a table of uses within and over their limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "find/compared_values.hpp"
#include "tests/search_brute_force.hpp"

namespace partseek::find {
namespace {

constexpr bool kLongDoubleHas64BitSignificand = LDBL_MANT_DIG >= 64;

class Doubles {
 public:
  // A double of 53 random bits with its exponent within `spread` of `around`.
  double Near(int around, int spread) {
    const double significand = 1.0 + static_cast<double>(engine_() >> 11) * 0x1p-53;
    const int exponent = around + static_cast<int>(engine_() % (2 * spread + 1)) - spread;
    return std::ldexp(significand, exponent);
  }

 private:
  std::mt19937_64 engine_{0x6578'6163'7464'6973};
};

TEST(FindNominalValue, IsTheDecimalOfFewestDigitsThatReadsBack) {
  const struct {
    float single;
    double decimal;
  } cases[] = {
      {1.1f, 1.1},
      {86.6f, 86.6},
      {4.7e-9f, 4.7e-9},
      {2.21e7f, 2.21e7},
      // The single holds this integer exactly, but 8.643482e7 reads back to
      // it with fewer digits.
      {86434816.0f, 86434820.0},
      // 1843016.7 and 1843016.8 are as near and both read back: the one
      // its rounding to eight digits gives.
      {1843016.75f, 1843016.8},
      {1.4e-45f, 1e-45},
  };
  for (const auto& c : cases) EXPECT_EQ(NominalValue(c.single), c.decimal) << c.single;
  std::mt19937 random(0x6e6f6d69);
  for (int i = 0; i < 300000; ++i) {
    const float single = std::bit_cast<float>(static_cast<std::uint32_t>(random() & 0x7fffffff));
    if (!std::isfinite(single) || single == 0) continue;
    ASSERT_EQ(NominalValue(single), testing::Decimal(single)) << single;
  }
}

TEST(FindSnapped, KeepsFortySignificantBitsAndRoundsAHalfUp) {
  EXPECT_EQ(Snapped(1.1 + 1.0), Snapped(2.1));
  EXPECT_EQ(Snapped(1 + 0x1p-39), 1 + 0x1p-39);
  EXPECT_EQ(Snapped(1 + 0x1p-41), 1.0);
  EXPECT_EQ(Snapped(1 + 0x1p-40), 1 + 0x1p-39);
  EXPECT_EQ(Snapped(2 - 0x1p-45), 2.0);
  Doubles doubles;
  std::vector<double> sorted;
  for (int i = 0; i < 200000; ++i) {
    const double value = doubles.Near(static_cast<int>(i % 600) - 300, 3);
    ASSERT_EQ(Snapped(value), testing::Snap(value)) << value;
    sorted.push_back(value);
  }
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i)
    ASSERT_LE(Snapped(sorted[i - 1]), Snapped(sorted[i]));
}

TEST(FindExactDistance, PartsAddUpToTheExactDistance) {
  if (!kLongDoubleHas64BitSignificand) GTEST_SKIP() << "long double has no 64-bit significand";
  Doubles doubles;
  for (int i = 0; i < 200000; ++i) {
    const int around = static_cast<int>(i % 200) - 100;
    const double a = doubles.Near(around, 5);
    const double b = doubles.Near(around, 5);
    const long double exact = std::fabs(static_cast<long double>(a) - b);
    const Distance distance = DistanceBetween(a, b);
    ASSERT_EQ(distance.rounded, static_cast<double>(exact)) << a << " " << b;
    ASSERT_EQ(static_cast<long double>(distance.rounded) + distance.rest, exact) << a << " " << b;
  }
}

// The distances of two values from one request, the values so close to
// each other and so far from the request that their rounded distances are
// often equal.
TEST(FindExactDistance, ComparesAsTheExactDistances) {
  if (!kLongDoubleHas64BitSignificand) GTEST_SKIP() << "long double has no 64-bit significand";
  Doubles doubles;
  int roundedEqual = 0;
  for (int i = 0; i < 200000; ++i) {
    const double request = doubles.Near(0, 0);
    const double x = doubles.Near(-8, 1);
    const double y = i % 2 == 0 ? std::nextafter(x, 1.0) : doubles.Near(-8, 1);
    const long double exactX = std::fabs(static_cast<long double>(x) - request);
    const long double exactY = std::fabs(static_cast<long double>(y) - request);
    const Distance dx = DistanceBetween(x, request);
    const Distance dy = DistanceBetween(y, request);
    roundedEqual += dx.rounded == dy.rounded;
    ASSERT_EQ(dx < dy, exactX < exactY) << x << " " << y << " " << request;
    ASSERT_EQ(dx == dy, exactX == exactY) << x << " " << y << " " << request;
  }
  // The case the rest is there for must have come up.
  EXPECT_GT(roundedEqual, 1000);
}

struct StockCase {
  const char* what;
  std::vector<int> most;  // of the values 10, 20, 30; empty: none bounded
  std::vector<std::size_t> positions;
  bool stocked;
};

TEST(FindParts, StockedWhereNoPartIsUsedMoreOftenThanHeld) {
  const std::vector<float> values{10, 20, 30};
  const StockCase cases[] = {
      {"a series' parts, any number of times", {}, {1, 1, 1}, true},
      {"each once, each used once", {1, 1, 1}, {0, 1, 2}, true},
      {"one held once, used twice", {1, 3, 3}, {0, 0}, false},
      {"held twice, used twice", {2, 1, 1}, {0, 1, 0}, true},
      {"held twice, used three times", {2, 3, 3}, {0, 0, 0}, false},
      {"held three times, used three times", {3, 1, 1}, {0, 0, 0}, true},
      {"another part over its limit", {3, 3, 1}, {0, 2, 2}, false},
      {"a single part", {1, 1, 1}, {2}, true},
  };
  for (const StockCase& c : cases) {
    const Parts parts(values, c.most);
    EXPECT_EQ(parts.Stocked(c.positions), c.stocked) << c.what;
  }
  // The decimals are those of the values, held or not.
  const Parts held(values, {1, 2, 3});
  EXPECT_EQ(held.nominals, (std::vector<double>{10, 20, 30}));
}

}  // namespace
}  // namespace partseek::find
