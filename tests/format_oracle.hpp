// Reference for FormatNumber, worked out independently of the production
// code: the exact decimal value of a single from a small base-10^9 big
// integer, then the rounding and layout steps on decimal digit strings. It
// uses no floating-point arithmetic, so it cannot share a rounding fault with
// the code it checks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace partseek::testing {

// How often each seldom-taken branch of the rule ran. Tests require these to
// be non-zero, so a comparison cannot pass merely because the inputs never
// reached a branch.
struct FormatPaths {
  std::uint64_t sixteenRoundUp = 0;     // the 17th digit and beyond rounded up
  std::uint64_t sixteenHalfway = 0;     // the digits after the 16th were exactly one half
  std::uint64_t sixteenCarry = 0;       // the round-up carried into an earlier digit
  std::uint64_t sixteenOverflow = 0;    // the round-up reached 10^16
  std::uint64_t sevenCut = 0;           // more than seven digits were left
  std::uint64_t sevenCutFive = 0;       // the first digit cut was exactly 5
  std::uint64_t sevenTie = 0;           // the digits cut were exactly 5 and zeros
  std::uint64_t sevenCarry = 0;         // the round-up carried into an earlier digit
  std::uint64_t sevenAllNines = 0;      // 9999999 rounded up to 1
  std::uint64_t exponentSmallE = 0;     // exponent form since e < -7
  std::uint64_t exponentLargeE = 0;     // exponent form since e > 7
  std::uint64_t exponentLong = 0;       // exponent form only since e + n > 7
  std::uint64_t plainLeadingPoint = 0;  // plain form with no digit before the point
  std::uint64_t plainWhole = 0;         // plain form without a point
  std::uint64_t plainInnerPoint = 0;    // plain form with digits on both sides
  std::uint64_t subnormal = 0;          // the value was below the smallest normal single

  void Add(const FormatPaths& other);

  struct Branch {
    const char* name;
    std::uint64_t count;
  };
  std::array<Branch, 16> Branches() const;
};

// A shown number without heap storage, for hot loops. The longest text a
// single gives is 13 characters (" 1.234568E+07").
struct NumberText {
  static constexpr int kCapacity = 24;
  char chars[kCapacity] = {};
  int size = 0;

  std::string_view View() const { return {chars, static_cast<std::size_t>(size)}; }
};

// The text of the single with this bit pattern. NaN and infinity have no
// digits; they give the sign position followed by "NaN" or "Inf".
NumberText ReferenceFormatBits(std::uint32_t bits, FormatPaths* paths = nullptr);

// Both signs of one magnitude (sign bit clear), working out the digits once.
struct SignedTexts {
  NumberText positive;
  NumberText negative;
};
SignedTexts ReferenceFormatBothSigns(std::uint32_t magnitudeBits, FormatPaths* paths = nullptr);

std::string ReferenceFormatNumber(float value, FormatPaths* paths = nullptr);

// The text of the value 0.digits * 10^integerDigits, for decimal inputs no
// single reaches (such as a rounding up to 10^16). Leading zeros are allowed;
// no digits, or only zeros, give zero.
NumberText ReferenceFormatDecimal(bool negative, std::string_view digits, int integerDigits,
                                  FormatPaths* paths = nullptr);

}  // namespace partseek::testing
