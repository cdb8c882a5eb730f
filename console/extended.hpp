// The extended number that ParseNumber scales in: a 64-bit significand and a
// wide binary exponent. Every product is rounded to nearest, ties to even, to
// 64 significant bits, in integer arithmetic, so results are the same on
// every host and with every compiler flag.
#pragma once

#include <cstdint>

namespace partseek {

// Unsigned 128-bit integers, for the products of 64-bit numbers here and in
// FormatNumber's exact scaling.
__extension__ using Uint128 = unsigned __int128;

struct Extended {
  // value = significand * 2^exponent; the significand has its top bit set,
  // or is 0 for the value 0.
  std::uint64_t significand = 0;
  int exponent = 0;

  friend bool operator==(const Extended&, const Extended&) = default;
};

// The exact value of a whole number.
Extended ToExtended(std::uint64_t whole);

// a * b rounded to 64 significant bits, ties to even.
Extended Multiply(Extended a, Extended b);

// 10^n rounded to the nearest extended value, for the scaling factors
// n = ±1..7, ±8, ±16, ..., ±56 and ±64, ±128, ..., ±320.
Extended PowerOfTen(int n);

// x * 10^q for -346 <= q <= 314: |q| is split into octal digits
// d0 + 8*d1 + 64*d2 and x is multiplied by 10^d0, 10^(8*d1) and 10^(64*d2)
// (the reciprocals for a negative q), in that order, skipping zero digits and
// rounding after every product.
Extended ScaleByPowerOfTen(Extended x, int q);

// True when the value is above the largest double.
bool ExceedsDouble(Extended x);

// The nearest double, ties to even; values too small for the double range
// become 0. The value must not exceed the largest double.
double ToDouble(Extended x);

}  // namespace partseek
