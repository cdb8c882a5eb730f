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

// 5^s for s = 0 to 61 as three 64-bit limbs, least significant first: enough
// to scale the smallest subnormal single up to sixteen digits exactly.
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

// floor(v * 10^s) and whether the fraction dropped is at least one half, for
// v = significand * 2^exponent with v * 10^s below 10^17.
struct Scaled {
  std::uint64_t whole;
  bool half;
};

Scaled ExactScale(std::uint32_t significand, int exponent, int s) {
  if (s < 0) {
    // v * 10^s = (significand * 2^(exponent + s)) / 5^-s; here v >= 10^16, so
    // exponent + s is positive and the numerator stays below 2^128.
    const Uint128 numerator = Uint128{significand} << (exponent + s);
    const std::uint64_t divisor = kPowersOfFive[static_cast<std::size_t>(-s)][0];
    const Uint128 quotient = numerator / divisor;
    const auto remainder = static_cast<std::uint64_t>(numerator - quotient * divisor);
    return {static_cast<std::uint64_t>(quotient), remainder >= divisor - remainder};
  }
  // v * 10^s = significand * 5^s * 2^(exponent + s).
  const Wide& five = kPowersOfFive[static_cast<std::size_t>(s)];
  Wide product{};
  Uint128 carry = 0;
  for (std::size_t i = 0; i < product.size(); ++i) {
    const Uint128 limb = Uint128{five[i]} * significand + carry;
    product[i] = static_cast<std::uint64_t>(limb);
    carry = limb >> 64;
  }
  const int shift = exponent + s;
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
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// Writes a positive magnitude in the plain or exponent form.
void AppendMagnitude(std::string& out, float magnitude) {
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 23);
  std::uint32_t significand = bits & 0x7fffff;
  int exponent = 0;  // magnitude = significand * 2^exponent
  int topBit = 0;    // 2^topBit <= magnitude < 2^(topBit + 1)
  if (biased == 0) {
    exponent = -149;
    topBit = 31 - std::countl_zero(significand) - 149;
  } else {
    significand |= 0x800000;
    exponent = biased - 150;
    topBit = biased - 127;
  }

  // k, the number of integer digits, is either floor(topBit * log10(2)) + 1
  // or one more; scaling for the smaller guess tells which.
  int k = ((topBit * 78913) >> 18) + 1;
  const Scaled scaled = ExactScale(significand, exponent, 16 - k);
  std::uint64_t sixteen = 0;  // v * 10^(16-k) rounded, halves upward
  if (scaled.whole >= kTenTo16) {
    ++k;
    sixteen = (scaled.whole + 5) / 10;
  } else {
    sixteen = scaled.whole + (scaled.half ? 1 : 0);
  }
  if (sixteen == kTenTo16) {
    sixteen = kTenTo15;
    ++k;
  }

  // Seven digits, rounded on the first digit cut; e places the last digit.
  auto digits = static_cast<std::uint32_t>(sixteen / 1'000'000'000);
  int e = k - 7;
  if ((sixteen / 100'000'000) % 10 >= 5 && ++digits == 10'000'000) {
    digits = 1'000'000;
    ++e;
  }
  while (digits % 10 == 0) {
    digits /= 10;
    ++e;
  }
  const int n = DigitCount(digits);

  char text[8];
  for (int i = n - 1; i >= 0; --i) {
    text[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  const std::string_view d(text, static_cast<std::size_t>(n));

  if (e < -7 || e > 7 || e + n > 7) {
    out += d[0];
    if (n > 1) {
      out += '.';
      out += d.substr(1);
    }
    const int t = e + n - 1;
    out += 'E';
    out += t < 0 ? '-' : '+';
    const int magnitudeOfT = std::abs(t);
    out += static_cast<char>('0' + magnitudeOfT / 10);
    out += static_cast<char>('0' + magnitudeOfT % 10);
    return;
  }
  const int p = e + n;
  if (p <= 0) {
    out += '.';
    out.append(static_cast<std::size_t>(-p), '0');
    out += d;
  } else if (p >= n) {
    out += d;
    out.append(static_cast<std::size_t>(p - n), '0');
  } else {
    out += d.substr(0, static_cast<std::size_t>(p));
    out += '.';
    out += d.substr(static_cast<std::size_t>(p));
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
