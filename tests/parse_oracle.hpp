// Reference models of ParseNumber for the tests: a plain scanner of the
// decimal form, an exact big-integer model of the scaling and rounding, and
// a model that does the same products in the compiler's long double, where
// that has a 64-bit significand. None of them shares code with the
// production parser.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace partseek::testing {

// An unsigned whole number of any size, just fast enough for the tests.
class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value);

  static BigUnsigned PowerOf(std::uint32_t base, int exponent);
  static BigUnsigned PowerOfTwo(int exponent);

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const;
  bool Bit(int index) const;
  // True when any of the bits below `index` is set.
  bool AnyBitBelow(int index) const;
  // The value, which must fit in 64 bits.
  std::uint64_t ToUint64() const;
  std::string ToDecimal() const;

  BigUnsigned& operator+=(const BigUnsigned& other);
  // Requires *this >= other.
  BigUnsigned& operator-=(const BigUnsigned& other);
  BigUnsigned operator<<(int shift) const;
  // Drops the bits shifted out.
  BigUnsigned operator>>(int shift) const;
  friend BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b);
  friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b);
  friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) = default;

  // Whole quotient and remainder of numerator / divisor (divisor not 0).
  static void Divide(const BigUnsigned& numerator, const BigUnsigned& divisor,
                     BigUnsigned& quotient, BigUnsigned& remainder);
  // Divides in place and returns the remainder (divisor not 0).
  std::uint32_t DivideSmall(std::uint32_t divisor);

 private:
  void Trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no zero on top
};

// Rounds value / 2^shift to a whole number, ties to even (shift >= 0).
BigUnsigned RoundAtBit(const BigUnsigned& value, int shift);

// ---------------------------------------------------------------------------
// The decimal form, scanned literally.

struct ScannedDecimal {
  bool negative = false;
  bool noSignificantDigit = true;  // the value is +0 whatever the exponent
  std::uint64_t whole = 0;         // M: the first 19 significant digits, padded
  int scale = 0;                   // q, already limited to -346..314
  bool point = false;
  bool exponent = false;
  long long digitsAfterPoint = 0;
  // The first character after the number (with blanks skipped), or -1 at the
  // end of the text; it is the candidate type character.
  int next = -1;
};

// Scans a text that does not start with the radix form; nullopt for one that
// does (its first character after leading blanks, tabs and line feeds is &).
std::optional<ScannedDecimal> ScanDecimal(std::string_view text);

// ---------------------------------------------------------------------------
// Exact model of the scaling.

// significand * 2^exponent; the significand has its top bit set, or is 0.
struct Scaled {
  std::uint64_t significand = 0;
  int exponent = 0;
  friend bool operator==(const Scaled&, const Scaled&) = default;
};

// The whole number rounded to 64 significant bits (exact below 2^64).
Scaled BignumRound(const BigUnsigned& whole, int exponent);
// 10^n (n < 0 for 10^-|n|) rounded to 64 significant bits, ties to even,
// for every n the scaling uses.
Scaled BignumPowerOfTen(int n);
// a * b rounded to 64 significant bits, ties to even.
Scaled BignumMultiply(Scaled a, Scaled b);
// True when the value is above the largest double.
bool BignumExceedsDouble(Scaled x);
// The nearest double, ties to even, with subnormals and 0 below the range.
// The value must not exceed the largest double.
double BignumToDouble(Scaled x);
// M scaled by 10^q: the octal digits of |q| from the lowest up, one rounded
// product each.
Scaled BignumScale(std::uint64_t whole, int scale);

// What ParseNumber gives: a value or the number of a run-time failure.
struct ParseOutcome {
  int failure = 0;  // 0, or the failure number
  double value = 0;
};

// ParseNumber itself, its failure caught as an outcome.
ParseOutcome ProductionParse(std::string_view text);

// Equal failures, or values with the same bits (so -0 and 0 differ).
bool SameOutcome(const ParseOutcome& a, const ParseOutcome& b);

// "Overflow", "Type mismatch", or the value in decimal and hexadecimal.
std::string Describe(const ParseOutcome& outcome);

// The significand in hexadecimal and the binary exponent.
std::string Describe(const Scaled& x);

// The text in quotes with tabs, line feeds and carriage returns made
// visible, so a trace shows where they stand.
std::string Visible(std::string_view text);

inline constexpr int kOverflowFailure = 6;
inline constexpr int kTypeMismatchFailure = 13;

// ParseNumber of a decimal-form text from the models above, the type
// character included; nullopt for a text in the radix form.
std::optional<ParseOutcome> ReferenceParseDecimal(std::string_view text);

// The type character rule for a value read with the given shape.
bool TypeCharacterAccepts(char type, double value, bool point, bool exponent,
                          long long digitsAfterPoint);

// ---------------------------------------------------------------------------
// The same products in the compiler's long double, which has a 64-bit
// significand on some hosts and not on others.

inline constexpr bool kLongDoubleHas64BitSignificand =
    std::numeric_limits<long double>::digits == 64;

// 10^n as a long double literal, for the same n as BignumPowerOfTen.
long double LongDoublePowerOfTen(int n);

struct LongDoubleResult {
  Scaled value;
  bool exceedsDouble = false;
  double rounded = 0;  // only when !exceedsDouble
};

// BignumScale done in long double; meaningful only when
// kLongDoubleHas64BitSignificand.
LongDoubleResult LongDoubleScale(std::uint64_t whole, int scale);

// The significand and exponent of a long double with a 64-bit significand.
Scaled LongDoubleParts(long double value);

// The factors the scaling uses: ±1..7, ±8..56 in steps of 8, ±64..320 in
// steps of 64.
std::vector<int> ScalingFactorExponents();

}  // namespace partseek::testing
