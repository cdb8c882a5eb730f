// Extended arithmetic over 64-bit significands and 128-bit products.
#include "console/extended.hpp"

#include <bit>
#include <cassert>
#include <cstdlib>

namespace partseek {

namespace {

struct FactorPair {
  Extended up;    // 10^n
  Extended down;  // 10^-n
};

// 10^n and 10^-n rounded to 64 significant bits, ties to even, for
// n = d, 8d and 64d. A test derives every entry again from exact integers.
constexpr FactorPair kUnits[8] = {
    {},
    {{0xa000000000000000, -60}, {0xcccccccccccccccd, -67}},
    {{0xc800000000000000, -57}, {0xa3d70a3d70a3d70a, -70}},
    {{0xfa00000000000000, -54}, {0x83126e978d4fdf3b, -73}},
    {{0x9c40000000000000, -50}, {0xd1b71758e219652c, -77}},
    {{0xc350000000000000, -47}, {0xa7c5ac471b478423, -80}},
    {{0xf424000000000000, -44}, {0x8637bd05af6c69b6, -83}},
    {{0x9896800000000000, -40}, {0xd6bf94d5e57a42bc, -87}},
};
constexpr FactorPair kEights[8] = {
    {},
    {{0xbebc200000000000, -37}, {0xabcc77118461cefd, -90}},
    {{0x8e1bc9bf04000000, -10}, {0xe69594bec44de15b, -117}},
    {{0xd3c21bcecceda100, 16}, {0x9abe14cd44753b53, -143}},
    {{0x9dc5ada82b70b59e, 43}, {0xcfb11ead453994ba, -170}},
    {{0xeb194f8e1ae525fd, 69}, {0x8b61313bbabce2c6, -196}},
    {{0xaf298d050e4395d7, 96}, {0xbb127c53b17ec159, -223}},
    {{0x82818f1281ed44a0, 123}, {0xfb158592be068d2f, -250}},
};
constexpr FactorPair kSixtyFours[6] = {
    {},
    {{0xc2781f49ffcfa6d5, 149}, {0xa87fea27a539e9a5, -276}},
    {{0x93ba47c980e98ce0, 362}, {0xddd0467c64bce4a1, -489}},
    {{0xe070f78d3927556b, 574}, {0x91ff83775423cc06, -701}},
    {{0xaa7eebfb9df9de8e, 787}, {0xc0314325637a193a, -914}},
    {{0x81842f29f2cce376, 1000}, {0xfd00b897478238d1, -1127}},
};

// Rounds value / 2^shift to a whole number, ties to even (0 < shift < 128).
Uint128 RoundShift(Uint128 value, int shift) {
  const Uint128 kept = value >> shift;
  const Uint128 rest = value - (kept << shift);
  const Uint128 half = Uint128{1} << (shift - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) return kept + 1;
  return kept;
}

}  // namespace

Extended ToExtended(std::uint64_t whole) {
  if (whole == 0) return {};
  const int shift = std::countl_zero(whole);
  return {whole << shift, -shift};
}

Extended Multiply(Extended a, Extended b) {
  if (a.significand == 0 || b.significand == 0) return {};
  const Uint128 product = Uint128{a.significand} * b.significand;  // in [2^126, 2^128)
  const int shift = (product >> 127) != 0 ? 64 : 63;
  Uint128 rounded = RoundShift(product, shift);
  int exponent = a.exponent + b.exponent + shift;
  if ((rounded >> 64) != 0) {  // rounding carried into a 65th bit
    rounded >>= 1;
    ++exponent;
  }
  return {static_cast<std::uint64_t>(rounded), exponent};
}

Extended PowerOfTen(int n) {
  const int magnitude = std::abs(n);
  const FactorPair* pair = nullptr;
  if (magnitude >= 1 && magnitude <= 7) {
    pair = &kUnits[magnitude];
  } else if (magnitude >= 8 && magnitude <= 56 && magnitude % 8 == 0) {
    pair = &kEights[magnitude / 8];
  } else if (magnitude >= 64 && magnitude <= 320 && magnitude % 64 == 0) {
    pair = &kSixtyFours[magnitude / 64];
  } else {
    std::abort();  // not one of the scaling factors
  }
  return n > 0 ? pair->up : pair->down;
}

Extended ScaleByPowerOfTen(Extended x, int q) {
  assert(q >= -346 && q <= 314);
  const int magnitude = std::abs(q);
  auto factor = [q](const FactorPair& pair) { return q > 0 ? pair.up : pair.down; };
  if (const int d0 = magnitude % 8; d0 != 0) x = Multiply(x, factor(kUnits[d0]));
  if (const int d1 = magnitude / 8 % 8; d1 != 0) x = Multiply(x, factor(kEights[d1]));
  if (const int d2 = magnitude / 64; d2 != 0) x = Multiply(x, factor(kSixtyFours[d2]));
  return x;
}

bool ExceedsDouble(Extended x) {
  if (x.significand == 0) return false;
  // The largest double is (2^53 - 1) * 2^971, binary exponent 1023.
  constexpr std::uint64_t kLargestSignificand = ((std::uint64_t{1} << 53) - 1) << 11;
  const int binaryExponent = x.exponent + 63;
  return binaryExponent > 1023 || (binaryExponent == 1023 && x.significand > kLargestSignificand);
}

double ToDouble(Extended x) {
  assert(!ExceedsDouble(x));
  if (x.significand == 0) return 0.0;
  const int binaryExponent = x.exponent + 63;
  if (binaryExponent >= -1022) {
    // Normal: keep 53 bits. A carry to 2^53 lands on the next exponent, which
    // the addition below produces by itself.
    const auto kept = static_cast<std::uint64_t>(RoundShift(x.significand, 11));
    return std::bit_cast<double>((static_cast<std::uint64_t>(binaryExponent + 1022) << 52) + kept);
  }
  // Subnormal: a whole number of units of 2^-1074; 2^52 units is the
  // smallest normal, which has the same bit pattern.
  const int shift = -1074 - x.exponent;  // at least 12
  if (shift > 64) return 0.0;            // below half the smallest subnormal
  return std::bit_cast<double>(static_cast<std::uint64_t>(RoundShift(x.significand, shift)));
}

}  // namespace partseek
