// The extended arithmetic under ParseNumber: every scaling factor derived
// again from exact integers, and Multiply, ExceedsDouble and ToDouble on the
// values where rounding is easiest to get wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "console/extended.hpp"
#include "tests/parse_oracle.hpp"

namespace {

using partseek::Extended;
using partseek::Uint128;
using partseek::testing::BigUnsigned;
using partseek::testing::Scaled;

// A nonzero significand is normalized when this bit is set. The value is significand * 2^exponent
// with the significand read as a whole number, so 1 is {kTopBit, -63}.
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
// The largest double is (2^53 - 1) * 2^971. Moving its 53 ones up by 11 bits fills the top of the
// 64-bit significand, so the exponent falls by the same 11, to 960.
constexpr std::uint64_t kLargestDoubleSignificand = ((std::uint64_t{1} << 53) - 1) << 11;
constexpr int kLargestDoubleExponent = 971 - 11;

// The production type and the models' type are separate, so a production value passes through here
// before it is compared with a model or handed to one.
Scaled AsScaled(Extended x) { return {x.significand, x.exponent}; }

// Whether f is 10^n rounded to nearest, ties to even, checked as an
// inequality on integers: |f - 10^n| against half a unit of f's last place,
// with both sides multiplied up until nothing is fractional.
testing::AssertionResult IsNearestPowerOfTen(Extended f, int n) {
  // Without the top bit the unit of the last place would be coarser than 64 bits allow, and a
  // badly rounded factor could pass the distance check below.
  if ((f.significand & kTopBit) == 0) return testing::AssertionFailure() << "not normalized";
  const int magnitude = n < 0 ? -n : n;
  const BigUnsigned power = BigUnsigned::PowerOf(10, magnitude);
  // Half a unit of f is 2^(exponent - 1), the smallest power of two involved. For 10^1, f is {10 *
  // 2^60, -60}, so common is -61, value is shifted by 1, target by 61 and half by 0.
  const int common = std::min(f.exponent - 1, 0);  // every shift below is >= 0
  BigUnsigned value;
  BigUnsigned target;
  BigUnsigned half;
  if (n > 0) {
    value = BigUnsigned(f.significand) << (f.exponent - common);
    target = power << -common;
    half = BigUnsigned(1) << (f.exponent - 1 - common);
  } else {
    // Multiplied through by 10^m: |f * 10^m - 1| against 10^m * half a unit.
    value = (BigUnsigned(f.significand) * power) << (f.exponent - common);
    target = BigUnsigned(1) << -common;
    half = power << (f.exponent - 1 - common);
  }
  // The numbers are unsigned and -= needs the larger one on the left, so the order is settled
  // before subtracting.
  BigUnsigned distance = value >= target ? value : target;
  distance -= value >= target ? target : value;
  if (distance < half) return testing::AssertionSuccess();
  // At exactly half a unit two significands are equally near, and ties to even accepts only the
  // even one.
  if (distance == half && (f.significand & 1) == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "further than half a unit from 10^" << n;
}

TEST(PowerOfTenTest, EveryFactorIsTenToTheNRoundedToNearest) {
  for (const int n : partseek::testing::ScalingFactorExponents()) {
    SCOPED_TRACE(testing::Message() << "10^" << n);
    const Extended actual = partseek::PowerOfTen(n);
    const Scaled derived = partseek::testing::BignumPowerOfTen(n);
    EXPECT_EQ(actual.significand, derived.significand) << std::hex << actual.significand;
    EXPECT_EQ(actual.exponent, derived.exponent);
    // The model is put through the inequality as well as the production factor, so a failure shows
    // which of the two is wrong.
    EXPECT_TRUE(IsNearestPowerOfTen({derived.significand, derived.exponent}, n));
    EXPECT_TRUE(IsNearestPowerOfTen(actual, n));
    // One unit either way is already too far, so the check above has teeth.
    EXPECT_FALSE(IsNearestPowerOfTen({derived.significand + 1, derived.exponent}, n));
    // A neighbour of the right significand is at least half a unit away. If it is exactly half
    // away, the right one is even and the neighbour odd, so the tie rule still rejects it.
    EXPECT_FALSE(IsNearestPowerOfTen({derived.significand - 1, derived.exponent}, n));
  }
}

TEST(PowerOfTenTest, LongDoubleLiteralsAgreeWithTheDerivedFactors) {
  // With any other significand width the literals are rounded at a different bit, so they could
  // not be compared with 64-bit factors.
  if (!partseek::testing::kLongDoubleHas64BitSignificand) {
    GTEST_SKIP() << "long double has no 64-bit significand";
  }
  for (const int n : partseek::testing::ScalingFactorExponents()) {
    SCOPED_TRACE(testing::Message() << "10^" << n);
    EXPECT_EQ(partseek::testing::LongDoubleParts(partseek::testing::LongDoublePowerOfTen(n)),
              partseek::testing::BignumPowerOfTen(n));
  }
}

// a * b lies in [2^127 - 2^62, 2^127): the top 64 bits are all ones and the
// rest is at least half, so rounding carries into a 65th bit.
struct Pair {
  std::uint64_t a;
  std::uint64_t b;
};
Pair FindCarryingPairAboveHalf() {
  const Uint128 low = (Uint128{1} << 127) - (Uint128{1} << 62);
  const Uint128 high = Uint128{1} << 127;
  // The least b overshoots low by less than a, which is a little over 2^63 at the start, while the
  // window is only 2^62 wide. A candidate can therefore miss it, and the next a is tried.
  for (std::uint64_t a = kTopBit + 12345;; a += 7919) {
    const Uint128 b = (low + a - 1) / a;  // the least b with a * b >= low
    // A product equal to low is the exact tie, which has a row of its own below, so it is passed
    // over here.
    if (b * a < high && b * a != low) return {a, static_cast<std::uint64_t>(b)};
  }
}

TEST(ExtendedMultiplyTest, RoundsToNearestEvenAndCarries) {
  const Pair carry = FindCarryingPairAboveHalf();
  // (2^65 - 1) * 2^62 = 2^127 - 2^62: all ones, then exactly half.
  const std::uint64_t tieFactorA = std::uint64_t{145295143558111} << 16;
  // 2^65 - 1 is 31 * 8191 * 145295143558111. The shifts of 16 and 46 set the top bit of both
  // factors and together supply the 2^62.
  const std::uint64_t tieFactorB = std::uint64_t{31 * 8191} << 46;
  ASSERT_EQ(Uint128{tieFactorA} * tieFactorB, (Uint128{1} << 127) - (Uint128{1} << 62));

  // A product below 2^127 drops 63 bits and one at or above it drops 64, which is what the
  // expected exponents add. For the tie from odd, 3 * 2^62 * (2^63 + 1) / 2^63 is 3 * 2^62 + 1.5,
  // which goes to the even 3 * 2^62 + 2.
  const struct {
    const char* name;
    Extended a;
    Extended b;
    Extended expected;
  } kCases[] = {
      {"exact product", {kTopBit, 0}, {kTopBit, 0}, {kTopBit, 63}},
      {"exponents add", {kTopBit, -100}, {kTopBit, 37}, {kTopBit, -100 + 37 + 63}},
      {"product at or above 2^127",
       {3 * (kTopBit >> 1), 0},
       {3 * (kTopBit >> 1), 0},
       {9 * (std::uint64_t{1} << 60), 64}},
      {"below half rounds down", {kTopBit + 1, 0}, {kTopBit + 1, 0}, {kTopBit + 2, 63}},
      {"tie from odd rounds up",
       {3 * (kTopBit >> 1), 0},
       {kTopBit + 1, 0},
       {kTopBit + (kTopBit >> 1) + 2, 63}},
      {"tie from even stays",
       {3 * (kTopBit >> 1), 0},
       {kTopBit + 3, 0},
       {kTopBit + (kTopBit >> 1) + 4, 63}},
      {"just above a tie rounds up from even",
       {3 * (kTopBit >> 1) + 1, 0},
       {kTopBit + 1, 0},
       {kTopBit + (kTopBit >> 1) + 3, 63}},
      {"largest significands", {kAllOnes, 0}, {kAllOnes, 0}, {kAllOnes - 1, 64}},
      {"tie carries into a 65th bit", {tieFactorA, 5}, {tieFactorB, -9}, {kTopBit, 5 - 9 + 64}},
      {"above half carries into a 65th bit", {carry.a, 0}, {carry.b, 0}, {kTopBit, 64}},
      {"zero", {0, 0}, {kTopBit, 12}, {0, 0}},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.name);
    const Extended actual = partseek::Multiply(row.a, row.b);
    EXPECT_EQ(actual.significand, row.expected.significand) << std::hex << actual.significand;
    EXPECT_EQ(actual.exponent, row.expected.exponent);
    // The model must meet the same handwritten result, so an error shared by production code and
    // model still shows.
    const Scaled model = partseek::testing::BignumMultiply(AsScaled(row.a), AsScaled(row.b));
    EXPECT_EQ(model, AsScaled(row.expected));
  }
}

TEST(ExtendedToDoubleTest, OverflowAndRoundingAtTheEdgesOfTheDoubleRange) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  const double kSmallestSubnormal = std::ldexp(1.0, -1074);
  const double kSmallestNormal = std::ldexp(1.0, -1022);
  const double kLargestSubnormal = kSmallestNormal - kSmallestSubnormal;
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const double kAboveOne = std::nextafter(1.0, 2.0);
  constexpr std::uint64_t kHalfUnit = std::uint64_t{1} << 10;  // of a double's last place
  // value = significand * 2^exponent, so a whole number of smallest
  // subnormals k * 2^-1074 is (k << s) * 2^(-1074 - s).
  constexpr int kSubnormalUnit = -1074;

  // The limit applies before rounding: one extended unit above the largest double already exceeds
  // it, although the nearest double would still be the largest.
  const struct {
    const char* name;
    Extended x;
    bool exceeds;
    double expected;  // when !exceeds
  } kCases[] = {
      {"zero", {0, 0}, false, 0.0},
      {"one", {kTopBit, -63}, false, 1.0},
      {"tie above one stays even", {kTopBit + kHalfUnit, -63}, false, 1.0},
      {"just above the tie", {kTopBit + kHalfUnit + 1, -63}, false, kAboveOne},
      {"tie above an odd double rounds up",
       {kTopBit + 3 * kHalfUnit, -63},
       false,
       std::nextafter(kAboveOne, 2.0)},
      {"rounding carries into the next binade", {kAllOnes, -63}, false, 2.0},
      {"largest double", {kLargestDoubleSignificand, kLargestDoubleExponent}, false, kLargest},
      {"just below the largest double",
       {kLargestDoubleSignificand - 1, kLargestDoubleExponent},
       false,
       kLargest},
      {"next extended above the largest double",
       {kLargestDoubleSignificand + 1, kLargestDoubleExponent},
       true,
       kInfinity},
      {"half way to 2^1024",
       {kLargestDoubleSignificand + kHalfUnit, kLargestDoubleExponent},
       true,
       kInfinity},
      {"2^1024", {kTopBit, 1024 - 63}, true, kInfinity},
      {"smallest normal", {kTopBit, -1022 - 63}, false, kSmallestNormal},
      {"tie above the smallest normal", {kTopBit + kHalfUnit, -1022 - 63}, false, kSmallestNormal},
      {"just below the smallest normal", {kAllOnes, -1022 - 64}, false, kSmallestNormal},
      {"largest subnormal",
       {((std::uint64_t{1} << 52) - 1) << 12, kSubnormalUnit - 12},
       false,
       kLargestSubnormal},
      {"tie between the largest subnormal and the smallest normal",
       {((std::uint64_t{1} << 53) - 1) << 11, kSubnormalUnit - 12},
       false,
       kSmallestNormal},
      {"smallest subnormal", {kTopBit, kSubnormalUnit - 63}, false, kSmallestSubnormal},
      {"one and a half subnormals rounds to two",
       {3 * (kTopBit >> 1), kSubnormalUnit - 63},
       false,
       2 * kSmallestSubnormal},
      {"two and a half subnormals rounds to two",
       {5 * (kTopBit >> 2), kSubnormalUnit + 1 - 63},
       false,
       2 * kSmallestSubnormal},
      {"half the smallest subnormal is a tie to 0", {kTopBit, kSubnormalUnit - 64}, false, 0.0},
      {"just above half the smallest subnormal",
       {kTopBit + 1, kSubnormalUnit - 64},
       false,
       kSmallestSubnormal},
      {"just below half the smallest subnormal", {kAllOnes, kSubnormalUnit - 65}, false, 0.0},
      {"far below the range", {kTopBit, -5000}, false, 0.0},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(partseek::ExceedsDouble(row.x), row.exceeds);
    EXPECT_EQ(partseek::testing::BignumExceedsDouble(AsScaled(row.x)), row.exceeds);
    // Conversion is defined only up to the largest double, so the infinity in these rows is never
    // compared.
    if (row.exceeds) continue;
    const double actual = partseek::ToDouble(row.x);
    // Comparing bits tells 0 from -0. Rounding must happen once, at the subnormal's own last
    // place: kTopBit + 1 just above half the smallest subnormal would become a tie, and then 0, if
    // it were first cut to 53 bits.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(row.expected))
        << actual << " instead of " << row.expected;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(partseek::testing::BignumToDouble(AsScaled(row.x))),
              std::bit_cast<std::uint64_t>(row.expected));
  }
}

TEST(ExtendedToExtendedTest, WholeNumbersAreExactAndNormalized) {
  // The two long decimal numbers are the least and the greatest with 19 digits, the most that the
  // parser's whole number holds.
  const std::uint64_t kCases[] = {
      1, 2, 3, 10, 1'000'000'000'000'000'000, 9'999'999'999'999'999'999u, kAllOnes};
  for (const std::uint64_t whole : kCases) {
    SCOPED_TRACE(whole);
    const Extended x = partseek::ToExtended(whole);
    EXPECT_NE(x.significand & kTopBit, 0u);
    // Normalizing only shifts left, so the exponent is from -63 to 0 and its negation is a valid
    // shift. For 3 the result is {3 * 2^62, -62}, and shifting back by 62 gives 3.
    EXPECT_EQ(Uint128{x.significand} >> -x.exponent, Uint128{whole});
    // The bits below the whole number must be zero, or the value would carry a fraction that the
    // shift above hides.
    EXPECT_EQ(Uint128{x.significand} & ((Uint128{1} << -x.exponent) - 1), 0u);
    EXPECT_EQ(AsScaled(x), partseek::testing::BignumRound(BigUnsigned(whole), 0));
  }
  // Zero has no top bit to set, so it cannot go through the loop.
  EXPECT_EQ(partseek::ToExtended(0).significand, 0u);
}

}  // namespace
