// FormatNumber: the shown text of a single, from its exact decimal value.
// The value is scaled to sixteen digits exactly in integer arithmetic, cut
// to seven, and laid out in the plain or the exponent form.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/extended.hpp"
#include "console/number_text.hpp"

namespace partseek {

namespace {

constexpr std::uint64_t kTenTo15 = 1'000'000'000'000'000;
constexpr std::uint64_t kTenTo16 = 10'000'000'000'000'000;
constexpr int kShownDigits = 7;
// Beyond this magnitude of the last digit's exponent, or beyond this many
// digits before the point, the exponent form is used.
constexpr int kPlainLimit = 7;

// 5^power for power = 0 to 61 as three 64-bit limbs, least significant
// first: enough to scale the smallest subnormal single up to sixteen digits
// exactly.
using Wide = std::array<std::uint64_t, 3>;
constexpr int kMaxPowerOfFive = 61;

constexpr std::array<Wide, kMaxPowerOfFive + 1> MakePowersOfFive() {
  std::array<Wide, kMaxPowerOfFive + 1> powers{};
  Wide value{1, 0, 0};
  for (auto& power : powers) {
    power = value;
    Uint128 carry = 0;
    for (auto& limb : value) {
      const Uint128 product = Uint128{limb} * 5 + carry;
      limb = static_cast<std::uint64_t>(product);
      carry = product >> 64;
    }
  }
  return powers;
}
constexpr auto kPowersOfFive = MakePowersOfFive();

// floor(v * 10^power) and whether the fraction dropped is at least one half.
struct Scaled {
  std::uint64_t whole;
  bool atLeastHalf;
};

// For v = significand * 2^binaryExponent with v * 10^power below 10^17.
Scaled ExactScale(std::uint32_t significand, int binaryExponent, int power) {
  if (power < 0) {
    // v * 10^power = (significand * 2^(binaryExponent + power)) / 5^-power;
    // here v >= 10^16, so binaryExponent + power is positive and the
    // numerator stays below 2^128.
    const Uint128 numerator = Uint128{significand} << (binaryExponent + power);
    const std::uint64_t divisor = kPowersOfFive[static_cast<std::size_t>(-power)][0];
    const Uint128 quotient = numerator / divisor;
    const auto remainder = static_cast<std::uint64_t>(numerator - quotient * divisor);
    return {static_cast<std::uint64_t>(quotient), remainder >= divisor - remainder};
  }
  // v * 10^power = significand * 5^power * 2^(binaryExponent + power).
  const Wide& five = kPowersOfFive[static_cast<std::size_t>(power)];
  Wide product{};
  Uint128 carry = 0;
  for (std::size_t i = 0; i < product.size(); ++i) {
    const Uint128 limb = Uint128{five[i]} * significand + carry;
    product[i] = static_cast<std::uint64_t>(limb);
    carry = limb >> 64;
  }
  const int shift = binaryExponent + power;
  if (shift >= 0) return {product[0] << shift, false};
  // Bits shift-1 and up of the product: the half bit and the whole part.
  const int drop = -shift;
  auto bitsFrom = [&](int position) {
    const auto limb = static_cast<std::size_t>(position / 64);
    const int offset = position % 64;
    std::uint64_t bits = product[limb] >> offset;
    if (offset != 0 && limb + 1 < product.size()) bits |= product[limb + 1] << (64 - offset);
    return bits;
  };
  return {bitsFrom(drop), (bitsFrom(drop - 1) & 1) != 0};
}

int DigitCount(std::uint32_t value) {
  int count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

// Writes a positive magnitude in the plain or exponent form.
void AppendMagnitude(std::string& out, float magnitude) {
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 23);
  std::uint32_t significand = bits & 0x7fffff;
  int binaryExponent = 0;  // magnitude = significand * 2^binaryExponent
  int topBit = 0;          // 2^topBit <= magnitude < 2^(topBit + 1)
  if (biased == 0) {
    binaryExponent = -149;
    topBit = 31 - std::countl_zero(significand) - 149;
  } else {
    significand |= 0x800000;
    binaryExponent = biased - 150;
    topBit = biased - 127;
  }

  // integerDigits, the k with 10^(k-1) <= v < 10^k, is floor(log10(v)) + 1:
  // floor(log10(2^topBit)) + 1 or one more. (topBit * 78913) >> 18 is
  // floor(log10(2^topBit)), as 78913 / 2^18 is log10(2) to within 8E-7,
  // which keeps the floor exact for every |topBit| below 1651; a single's
  // topBit lies from -149 to 127. Scaling for the smaller guess tells which
  // of the two it is.
  int integerDigits = ((topBit * 78913) >> 18) + 1;
  const Scaled scaled = ExactScale(significand, binaryExponent, 16 - integerDigits);
  std::uint64_t sixteenDigits = 0;  // v * 10^(16 - integerDigits) rounded, halves upward
  if (scaled.whole >= kTenTo16) {
    ++integerDigits;
    sixteenDigits = (scaled.whole + 5) / 10;
  } else {
    sixteenDigits = scaled.whole + (scaled.atLeastHalf ? 1 : 0);
  }
  if (sixteenDigits == kTenTo16) {
    // No single takes this branch: it needs a value below a power of ten by
    // less than 5E-17 of it, and no single comes that close. The exhaustive
    // check (tests/check_exhaustive.cpp) finds the reference's matching
    // branch, "16-digit round-up reaching 10^16", taken 0 times over every
    // single. It stays because the rule has it.
    sixteenDigits = kTenTo15;
    ++integerDigits;
  }

  // Seven digits: the first seven of the sixteen, one more when the eighth
  // is 5 or more (9999999 becomes 1000000, one place higher), then without
  // trailing zeros. v is then about digits * 10^exponentOfLastDigit.
  auto digits = static_cast<std::uint32_t>(sixteenDigits / 1'000'000'000);
  int exponentOfLastDigit = integerDigits - kShownDigits;
  if ((sixteenDigits / 100'000'000) % 10 >= 5 && ++digits == 10'000'000) {
    digits = 1'000'000;
    ++exponentOfLastDigit;
  }
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponentOfLastDigit;
  }
  const int digitCount = DigitCount(digits);

  char buffer[kShownDigits + 1];
  for (int i = digitCount - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  const std::string_view digitText(buffer, static_cast<std::size_t>(digitCount));

  const int digitsBeforePoint = exponentOfLastDigit + digitCount;
  if (exponentOfLastDigit < -kPlainLimit || exponentOfLastDigit > kPlainLimit ||
      digitsBeforePoint > kPlainLimit) {
    // One digit before the point; the exponent says where the point belongs.
    out += digitText[0];
    if (digitCount > 1) {
      out += '.';
      out += digitText.substr(1);
    }
    const int shownExponent = digitsBeforePoint - 1;
    out += 'E';
    out += shownExponent < 0 ? '-' : '+';
    const int magnitudeOfExponent = std::abs(shownExponent);
    out += static_cast<char>('0' + magnitudeOfExponent / 10);
    out += static_cast<char>('0' + magnitudeOfExponent % 10);
    return;
  }
  if (digitsBeforePoint <= 0) {
    out += '.';
    out.append(static_cast<std::size_t>(-digitsBeforePoint), '0');
    out += digitText;
  } else if (digitsBeforePoint >= digitCount) {
    out += digitText;
    out.append(static_cast<std::size_t>(digitsBeforePoint - digitCount), '0');
  } else {
    out += digitText.substr(0, static_cast<std::size_t>(digitsBeforePoint));
    out += '.';
    out += digitText.substr(static_cast<std::size_t>(digitsBeforePoint));
  }
}

}  // namespace

std::string FormatNumber(float value) {
  // These have no digits; they show as a word after the sign position.
  if (std::isnan(value)) return std::signbit(value) ? "-NaN" : " NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : " Inf";
  std::string out;
  out += value < 0 ? '-' : ' ';
  if (value == 0) {
    out += '0';
  } else {
    AppendMagnitude(out, std::fabs(value));
  }
  return out;
}

}  // namespace partseek
