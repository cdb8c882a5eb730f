// Reference models of ParseNumber: literal scanning, exact big-integer
// scaling and the products in long double. Written for clarity over speed.
#include "tests/parse_oracle.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"

namespace partseek::testing {

// ---------------------------------------------------------------------------
// BigUnsigned

BigUnsigned::BigUnsigned(std::uint64_t value) {
  // Limbs are 32 bits each, least significant first. Zero has no limbs at all, and a value below
  // 2^32 has one, so the top limb is not 0.
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

// Restores the rule that the top limb is not 0. BitLength and the comparison rely on it, so an
// operation that can leave zero limbs at the top must call this before it hands the number on.
void BigUnsigned::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

// Plain repeated multiplication, so the power is exact at any size; exponent 0 gives 1.
BigUnsigned BigUnsigned::PowerOf(std::uint32_t base, int exponent) {
  BigUnsigned result(1);
  const BigUnsigned factor(base);
  for (int i = 0; i < exponent; ++i) result = result * factor;
  return result;
}

BigUnsigned BigUnsigned::PowerOfTwo(int exponent) { return BigUnsigned(1) << exponent; }

int BigUnsigned::BitLength() const {
  if (limbs_.empty()) return 0;
  // Example: 2^32 is stored as the limbs 0 and 1, which gives 32 + 1 = 33 bits.
  return static_cast<int>(limbs_.size() - 1) * 32 + std::bit_width(limbs_.back());
}

// Bits outside the stored limbs read as 0, so callers such as RoundAtBit may ask beyond the top of
// a number.
bool BigUnsigned::Bit(int index) const {
  if (index < 0) return false;
  const auto limb = static_cast<std::size_t>(index / 32);
  if (limb >= limbs_.size()) return false;
  return ((limbs_[limb] >> (index % 32)) & 1) != 0;
}

bool BigUnsigned::AnyBitBelow(int index) const {
  for (int i = 0; i < index && i < BitLength(); ++i) {
    if (Bit(i)) return true;
  }
  return false;
}

std::uint64_t BigUnsigned::ToUint64() const {
  // Stops the program instead of cutting the value to 64 bits, so a wrong size in the reference
  // arithmetic cannot pass as a result.
  if (BitLength() > 64) std::abort();
  std::uint64_t value = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) value = (value << 32) | limbs_[i];
  return value;
}

std::string BigUnsigned::ToDecimal() const {
  if (IsZero()) return "0";
  BigUnsigned rest = *this;
  std::string reversed;
  while (!rest.IsZero()) {
    // 10^9 is the largest power of ten that fits a 32-bit divisor, so each division yields nine
    // digits, lowest first. The last chunk is padded with zeros, which then stand at the end of
    // the reversed text and are removed there: 1000000007 gives the chunks 7 and 1.
    std::uint32_t chunk = rest.DivideSmall(1'000'000'000);
    for (int i = 0; i < 9; ++i) {
      reversed += static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  }
  while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
  return {reversed.rbegin(), reversed.rend()};
}

BigUnsigned& BigUnsigned::operator+=(const BigUnsigned& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t sum =
        std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
    limbs_[i] = static_cast<std::uint32_t>(sum);
    // Two limbs and a carry stay far below 2^64, so the upper half of sum is the whole carry, 0 or
    // 1.
    carry = sum >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  return *this;
}

BigUnsigned& BigUnsigned::operator-=(const BigUnsigned& other) {
  // The type has no negative values, so subtracting a larger number stops the program.
  if (*this < other) std::abort();
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t difference = std::int64_t{limbs_[i]} - borrow -
                              (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
    borrow = difference < 0 ? 1 : 0;
    if (difference < 0) difference += std::int64_t{1} << 32;
    limbs_[i] = static_cast<std::uint32_t>(difference);
  }
  Trim();
  return *this;
}

BigUnsigned BigUnsigned::operator<<(int shift) const {
  // Zero must return early: pushing shifted limbs onto it would create zero limbs and break the
  // rule that zero has none.
  if (IsZero() || shift == 0) return *this;
  BigUnsigned result;
  result.limbs_.assign(static_cast<std::size_t>(shift / 32), 0);
  const int bits = shift % 32;
  std::uint32_t carry = 0;
  for (const std::uint32_t limb : limbs_) {
    // A shift by whole limbs is handled apart, because shifting a 32-bit limb by 32 - 0 bits is
    // undefined. For a shift of 33, one zero limb is placed first and the rest moves by one bit.
    result.limbs_.push_back(bits == 0 ? limb : (limb << bits) | carry);
    carry = bits == 0 ? 0 : limb >> (32 - bits);
  }
  if (carry != 0) result.limbs_.push_back(carry);
  return result;
}

BigUnsigned BigUnsigned::operator>>(int shift) const {
  const auto drop = static_cast<std::size_t>(shift / 32);
  // The bits shifted out are dropped without rounding, so a shift past the whole number gives
  // zero.
  if (drop >= limbs_.size()) return {};
  const int bits = shift % 32;
  BigUnsigned result;
  for (std::size_t i = drop; i < limbs_.size(); ++i) {
    std::uint32_t limb = limbs_[i] >> bits;
    if (bits != 0 && i + 1 < limbs_.size()) limb |= limbs_[i + 1] << (32 - bits);
    result.limbs_.push_back(limb);
  }
  // The top limb can become 0: 2^32 >> 1 moves its single set bit into the limb below.
  result.Trim();
  return result;
}

BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b) {
  if (a.IsZero() || b.IsZero()) return {};
  BigUnsigned result;
  result.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // Cannot overflow: (2^32 - 1)^2 plus two more values of at most 2^32 - 1 is exactly 2^64 -
      // 1.
      const std::uint64_t sum =
          std::uint64_t{a.limbs_[i]} * b.limbs_[j] + result.limbs_[i + j] + carry;
      result.limbs_[i + j] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    // No earlier row has reached this limb, so the carry is stored rather than added.
    result.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  result.Trim();
  return result;
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
  // With no zero limbs at the top, the number with more limbs is the larger one; equal lengths are
  // decided by the highest limb that differs.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

// The outputs are cleared before the numerator is read, so they must be different objects from the
// inputs and from each other.
void BigUnsigned::Divide(const BigUnsigned& numerator, const BigUnsigned& divisor,
                         BigUnsigned& quotient, BigUnsigned& remainder) {
  if (divisor.IsZero()) std::abort();
  // Long division one bit at a time: slow, but plainly right.
  quotient = {};
  remainder = {};
  const int length = numerator.BitLength();
  quotient.limbs_.assign(static_cast<std::size_t>((length + 31) / 32), 0);
  for (int i = length - 1; i >= 0; --i) {
    // The remainder is below the divisor before each step, so after doubling and adding one bit it
    // is below twice the divisor. One subtraction is therefore enough, and the quotient bit is 0
    // or 1.
    remainder = remainder << 1;
    if (numerator.Bit(i)) remainder += BigUnsigned(1);
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient.limbs_[static_cast<std::size_t>(i / 32)] |= std::uint32_t{1} << (i % 32);
    }
  }
  quotient.Trim();
}

// Divides the number in place and returns the remainder. Since rest stays below the divisor, each
// partial quotient fits into one limb.
std::uint32_t BigUnsigned::DivideSmall(std::uint32_t divisor) {
  if (divisor == 0) std::abort();
  std::uint64_t rest = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    const std::uint64_t current = (rest << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(current / divisor);
    rest = current % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(rest);
}

// Divides by 2^shift, rounding to nearest with ties to even: with shift 2, 10 (2.5) gives 2, 11
// (2.75) gives 3 and 14 (3.5) gives 4. A shift of 0 or less moves the number up exactly. Rounding
// up can make the result one bit longer, which callers have to handle.
BigUnsigned RoundAtBit(const BigUnsigned& value, int shift) {
  if (shift <= 0) return value << -shift;
  BigUnsigned kept = value >> shift;
  const bool half = value.Bit(shift - 1);
  const bool beyondHalf = value.AnyBitBelow(shift - 1);
  if (half && (beyondHalf || kept.Bit(0))) kept += BigUnsigned(1);
  return kept;
}

// ---------------------------------------------------------------------------
// Scanner

namespace {

// The largest 19-digit number is below 2^64, so the digits fit a 64-bit integer without rounding.
constexpr int kSignificantDigits = 19;
// The limits do not change a result. The 19-digit whole is at least 10^18 and below 10^19, so at
// -346 the value is below 10^-327 and rounds to 0, and at 314 it is at least 10^332 and overflows.
// They also keep the scale within the table of powers.
constexpr int kLowestScale = -346;
constexpr int kHighestScale = 314;
constexpr long long kExponentLimit = 32767;

bool IgnoredInsideNumber(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Unlike the set above, this lacks the carriage return. A text that starts with one is therefore
// not recognized as the radix form, even if an ampersand follows.
bool SkippedAtStart(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char ToCapital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace

std::optional<ScannedDecimal> ScanDecimal(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && SkippedAtStart(text[at])) ++at;
  // An empty result means the radix form, which this model does not cover; it does not mean a
  // failed parse.
  if (at < text.size() && text[at] == '&') return std::nullopt;

  // Inside the number, blanks and line breaks do not count at all, so the
  // scanner looks at the text with them taken out.
  std::string packed;
  for (; at < text.size(); ++at) {
    if (!IgnoredInsideNumber(text[at])) packed += text[at];
  }
  std::size_t pos = 0;
  // Gives -1 at the end of the text. The cast to unsigned char keeps bytes above 127 positive, so
  // none of them can be taken for the end.
  auto peek = [&]() -> int {
    return pos < packed.size() ? static_cast<unsigned char>(packed[pos]) : -1;
  };

  ScannedDecimal scanned;
  if (peek() == '+' || peek() == '-') {
    scanned.negative = peek() == '-';
    ++pos;
  }

  std::string digits;         // every mantissa digit, in order
  long long beforePoint = 0;  // how many of them stand before the point
  for (;;) {
    const int c = peek();
    if (c >= 0 && IsDigit(static_cast<char>(c))) {
      digits += static_cast<char>(c);
      if (scanned.point) {
        ++scanned.digitsAfterPoint;
      } else {
        ++beforePoint;
      }
      ++pos;
    } else if (c == '.' && !scanned.point) {
      scanned.point = true;
      ++pos;
    } else {
      break;
    }
  }

  long long exponent = 0;
  if (const int c = peek(); c >= 0 && (ToCapital(static_cast<char>(c)) == 'E' ||
                                       ToCapital(static_cast<char>(c)) == 'D')) {
    // Set as soon as the letter is seen, with or without digits around it. That is why E% and 1E2%
    // both fail the type check.
    scanned.exponent = true;
    ++pos;
    bool negativeExponent = false;
    if (peek() == '+' || peek() == '-') {
      negativeExponent = peek() == '-';
      ++pos;
    }
    while (peek() >= '0' && peek() <= '9') {
      // Capping at every step keeps the product small however many digits follow, so it cannot
      // overflow.
      exponent = std::min(exponent * 10 + (peek() - '0'), kExponentLimit);
      ++pos;
    }
    if (negativeExponent) exponent = -exponent;
  }
  // Taken from the packed text, so in "100 %" the % counts as the character right after the
  // number.
  scanned.next = peek();

  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    // Drops the sign so that -0 and -.0 give +0. The flags and the next character are already set,
    // because the type check still needs them.
    scanned.negative = false;
    return scanned;
  }
  scanned.noSignificantDigit = false;
  // Digits past the 19th are cut off and shorter runs are filled with zeros, so whole has exactly
  // 19 digits: 4700 becomes 4700000000000000000.
  std::string significant = digits.substr(first, kSignificantDigits);
  significant.resize(kSignificantDigits, '0');
  for (const char c : significant)
    scanned.whole = scanned.whole * 10 + static_cast<unsigned>(c - '0');

  // i: how far the point stands after the first significant digit; negative
  // when zeros after the point come first.
  const long long placeOfPoint = beforePoint - static_cast<long long>(first);
  // For 4.7 the point stands 1 digit after the start, so q = 0 + 1 - 19 = -18 and
  // 4700000000000000000 * 10^-18 = 4.7. For 0.001 the place is 1 - 3 = -2 and q is -21.
  const long long q = exponent + placeOfPoint - kSignificantDigits;
  scanned.scale = static_cast<int>(std::clamp<long long>(q, kLowestScale, kHighestScale));
  return scanned;
}

// ---------------------------------------------------------------------------
// Exact scaling

namespace {

constexpr int kSignificandBits = 64;
constexpr int kDoubleBits = 53;
constexpr int kLowestDoubleUnit = -1074;     // the exponent of the smallest subnormal
constexpr int kLargestDoubleExponent = 971;  // the largest double is (2^53 - 1) * 2^971

Scaled DeriveNegativePower(int magnitude) {
  // 10^-m = 2^-k * (2^k / 10^m); with k = bits(10^m) + 63 the quotient has
  // exactly 64 bits before rounding.
  const BigUnsigned divisor = BigUnsigned::PowerOf(10, magnitude);
  // Example: 10 has 4 bits, so k = 67, and 2^67 / 10 is about 1.48 * 10^19, between 2^63 and 2^64.
  const int k = divisor.BitLength() + kSignificandBits - 1;
  BigUnsigned quotient;
  BigUnsigned remainder;
  BigUnsigned::Divide(BigUnsigned::PowerOfTwo(k), divisor, quotient, remainder);
  // Twice the remainder against the divisor tells whether the lost part is below, at or above one
  // half, without fractions; a tie goes to the even quotient.
  const auto order = (remainder << 1) <=> divisor;
  if (order > 0 || (order == 0 && quotient.Bit(0))) quotient += BigUnsigned(1);
  return BignumRound(quotient, -k);
}

}  // namespace

// Brings whole * 2^exponent to a significand with its top bit set, rounding to 64 bits if needed.
// Zero gives an empty Scaled. The number 1 becomes 2^63 with exponent -63.
Scaled BignumRound(const BigUnsigned& whole, int exponent) {
  const int length = whole.BitLength();
  if (length == 0) return {};
  if (length <= kSignificandBits) {
    const int shift = kSignificandBits - length;
    return {(whole << shift).ToUint64(), exponent - shift};
  }
  int shift = length - kSignificandBits;
  BigUnsigned kept = RoundAtBit(whole, shift);
  if (kept.BitLength() > kSignificandBits) {  // rounded up to 2^64
    // The number is now exactly 2^64, so the bit shifted out is 0 and nothing is lost.
    kept = kept >> 1;
    ++shift;
  }
  return {kept.ToUint64(), exponent + shift};
}

// These are the powers needed to build a scale from its octal digits: one set each for the units,
// the eights and the sixty-fours, then the same with a minus.
std::vector<int> ScalingFactorExponents() {
  std::vector<int> exponents;
  for (int n = 1; n <= 7; ++n) exponents.push_back(n);
  for (int n = 8; n <= 56; n += 8) exponents.push_back(n);
  for (int n = 64; n <= 320; n += 64) exponents.push_back(n);
  // The count is fixed before the loop, since the loop itself makes the vector longer.
  const std::size_t positives = exponents.size();
  for (std::size_t i = 0; i < positives; ++i) exponents.push_back(-exponents[i]);
  return exponents;
}

// The table is built once, on the first call. An exponent outside it, 0 included, stops the
// program.
Scaled BignumPowerOfTen(int n) {
  static const std::map<int, Scaled> kFactors = [] {
    std::map<int, Scaled> factors;
    for (const int e : ScalingFactorExponents()) {
      factors[e] = e > 0 ? BignumRound(BigUnsigned::PowerOf(10, e), 0) : DeriveNegativePower(-e);
    }
    return factors;
  }();
  const auto found = kFactors.find(n);
  if (found == kFactors.end()) std::abort();
  return found->second;
}

// The exact product of up to 128 bits is rounded once, back to 64 bits.
Scaled BignumMultiply(Scaled a, Scaled b) {
  return BignumRound(BigUnsigned(a.significand) * BigUnsigned(b.significand),
                     a.exponent + b.exponent);
}

// Looks at the value before it is rounded to 53 bits, so a number slightly above the largest
// double counts as too large even if rounding would bring it back.
bool BignumExceedsDouble(Scaled x) {
  if (x.significand == 0) return false;
  // Compare significand * 2^exponent with (2^53 - 1) * 2^971 over a common
  // power of two.
  const int common = std::min(x.exponent, kLargestDoubleExponent);
  const BigUnsigned value = BigUnsigned(x.significand) << (x.exponent - common);
  const BigUnsigned largest = BigUnsigned((std::uint64_t{1} << kDoubleBits) - 1)
                              << (kLargestDoubleExponent - common);
  return value > largest;
}

double BignumToDouble(Scaled x) {
  // Callers must test for overflow first, as ReferenceParseDecimal does.
  if (BignumExceedsDouble(x)) std::abort();
  if (x.significand == 0) return 0.0;
  const BigUnsigned significand(x.significand);
  // The unit of the last place the double keeps: 53 bits below the top bit,
  // but never below the smallest subnormal.
  const int top = x.exponent + significand.BitLength() - 1;
  // Near zero the unit stays at 2^-1074, so fewer than 53 bits are kept and the value is rounded
  // once, straight to its subnormal place.
  int unit = std::max(top - (kDoubleBits - 1), kLowestDoubleUnit);
  std::uint64_t units = RoundAtBit(significand, unit - x.exponent).ToUint64();
  // Rounding carried into a 54th bit; halving is exact, and the unit grows to match.
  if (units == std::uint64_t{1} << kDoubleBits) {
    units >>= 1;
    ++unit;
  }
  constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << (kDoubleBits - 1);
  if (units < kHiddenBit) return std::bit_cast<double>(units);  // subnormal or 0
  // For 1.0 the unit is -52, which gives -52 + 1074 + 1 = 1023, the biased exponent of 1.0. The
  // top bit is implied in the format and is subtracted below.
  const auto biased = static_cast<std::uint64_t>(unit - kLowestDoubleUnit + 1);
  return std::bit_cast<double>((biased << (kDoubleBits - 1)) | (units - kHiddenBit));
}

// Multiplies by one power for each octal digit of the scale that is not 0, lowest place first: -18
// is 2 units and 2 eights, so 10^-2 and then 10^-16. Each product is rounded to 64 bits, so a
// different order could change the last bit.
Scaled BignumScale(std::uint64_t whole, int scale) {
  Scaled value = BignumRound(BigUnsigned(whole), 0);
  const int magnitude = scale < 0 ? -scale : scale;
  const int sign = scale < 0 ? -1 : 1;
  const int weights[] = {1, 8, 64};
  for (int place = 0; place < 3; ++place) {
    const int digit = magnitude / weights[place] % 8;
    if (digit != 0) value = BignumMultiply(value, BignumPowerOfTen(sign * digit * weights[place]));
  }
  return value;
}

// ---------------------------------------------------------------------------
// The whole decimal parse and the type character

bool TypeCharacterAccepts(char type, double value, bool point, bool exponent,
                          long long digitsAfterPoint) {
  const bool whole = std::trunc(value) == value;
  switch (type) {
    case '%': return !point && !exponent && whole && value >= -32768.0 && value <= 32767.0;
    case '&':
      return !point && !exponent && whole && value >= -2147483648.0 && value <= 2147483647.0;
    case '@': {
      // Counts the digits as written, so five zeros after the point fail although the value would
      // fit.
      if (exponent || digitsAfterPoint > 4) return false;
      // value * 10000 must lie in [-2^63, 2^63), worked out exactly from the
      // double's own significand and exponent.
      const auto bits = std::bit_cast<std::uint64_t>(value);
      const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
      std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
      if (biased != 0) significand |= std::uint64_t{1} << 52;
      // Subnormals share the unit of the lowest normal exponent, 2^-1074, hence the 1 in place of
      // a biased exponent of 0.
      const int exponentOfUnit = (biased == 0 ? 1 : biased) - 1075;
      const BigUnsigned product = BigUnsigned(significand) * BigUnsigned(10000);
      // With a negative exponent the limit is raised by that power instead of shifting the product
      // down, so no bits are lost.
      const BigUnsigned scaledProduct = exponentOfUnit >= 0 ? product << exponentOfUnit : product;
      const BigUnsigned limit =
          BigUnsigned::PowerOfTwo(63 + (exponentOfUnit >= 0 ? 0 : -exponentOfUnit));
      // The signed range reaches -2^63 but not +2^63, so the limit itself is accepted on the
      // negative side alone.
      return value < 0 ? scaledProduct <= limit : scaledProduct < limit;
    }
    default: return true;
  }
}

std::optional<ParseOutcome> ReferenceParseDecimal(std::string_view text) {
  const std::optional<ScannedDecimal> scanned = ScanDecimal(text);
  if (!scanned) return std::nullopt;
  ParseOutcome outcome;
  if (!scanned->noSignificantDigit) {
    const Scaled value = BignumScale(scanned->whole, scanned->scale);
    // Overflow is decided before the type character is looked at, so 1E400% is an Overflow and not
    // a Type mismatch.
    if (BignumExceedsDouble(value)) return ParseOutcome{kOverflowFailure, 0};
    const double magnitude = BignumToDouble(value);
    // The sign is applied after rounding, so -1E-400 becomes -0.
    outcome.value = scanned->negative ? -magnitude : magnitude;
  }
  if (scanned->next >= 0 &&
      !TypeCharacterAccepts(static_cast<char>(scanned->next), outcome.value, scanned->point,
                            scanned->exponent, scanned->digitsAfterPoint)) {
    return ParseOutcome{kTypeMismatchFailure, 0};
  }
  return outcome;
}

// ---------------------------------------------------------------------------
// long double

namespace {

// Written as literals so that the compiler, not this code, rounds them.
constexpr long double kLongDoubleUnits[8][2] = {
    {1.0L, 1.0L},  {1e1L, 1e-1L}, {1e2L, 1e-2L}, {1e3L, 1e-3L},
    {1e4L, 1e-4L}, {1e5L, 1e-5L}, {1e6L, 1e-6L}, {1e7L, 1e-7L},
};
// The row is the octal digit of the scale at this place; column 0 holds the positive power and
// column 1 the negative one.
constexpr long double kLongDoubleEights[8][2] = {
    {1.0L, 1.0L},    {1e8L, 1e-8L},   {1e16L, 1e-16L}, {1e24L, 1e-24L},
    {1e32L, 1e-32L}, {1e40L, 1e-40L}, {1e48L, 1e-48L}, {1e56L, 1e-56L},
};
// 1e320 lies beyond the range of a double, so this table needs a long double with a wider exponent
// range.
constexpr long double kLongDoubleSixtyFours[6][2] = {
    {1.0L, 1.0L},      {1e64L, 1e-64L},   {1e128L, 1e-128L},
    {1e192L, 1e-192L}, {1e256L, 1e-256L}, {1e320L, 1e-320L},
};

}  // namespace

long double LongDoublePowerOfTen(int n) {
  const int magnitude = n < 0 ? -n : n;
  const int column = n < 0 ? 1 : 0;
  if (magnitude >= 1 && magnitude <= 7) return kLongDoubleUnits[magnitude][column];
  if (magnitude >= 8 && magnitude <= 56 && magnitude % 8 == 0)
    return kLongDoubleEights[magnitude / 8][column];
  if (magnitude >= 64 && magnitude <= 320 && magnitude % 64 == 0) {
    return kLongDoubleSixtyFours[magnitude / 64][column];
  }
  std::abort();
}

// frexp gives a fraction from 0.5 up to but not including 1, so scaling by 2^64 puts the
// significand between 2^63 and 2^64, the same form BignumRound returns. The value must not be
// negative, as the significand is unsigned.
Scaled LongDoubleParts(long double value) {
  if (value == 0) return {};
  int binaryExponent = 0;
  const long double fraction = std::frexp(value, &binaryExponent);
  return {static_cast<std::uint64_t>(std::ldexp(fraction, kSignificandBits)),
          binaryExponent - kSignificandBits};
}

// Uses the same powers in the same order as BignumScale, so the two models round at the same steps
// and their results can be compared bit by bit.
LongDoubleResult LongDoubleScale(std::uint64_t whole, int scale) {
  long double value = static_cast<long double>(whole);
  const int magnitude = scale < 0 ? -scale : scale;
  const int sign = scale < 0 ? -1 : 1;
  const int weights[] = {1, 8, 64};
  for (int place = 0; place < 3; ++place) {
    const int digit = magnitude / weights[place] % 8;
    if (digit != 0) value *= LongDoublePowerOfTen(sign * digit * weights[place]);
  }
  LongDoubleResult result;
  result.value = LongDoubleParts(value);
  result.exceedsDouble = value > static_cast<long double>(std::numeric_limits<double>::max());
  // Converting a value outside the double range is undefined, so rounded keeps its default when
  // the limit is exceeded.
  if (!result.exceedsDouble) result.rounded = static_cast<double>(value);
  return result;
}

// Turns the exception of the tested parser into the same form the reference returns, so
// SameOutcome can compare both.
ParseOutcome ProductionParse(std::string_view text) {
  try {
    return {0, partseek::ParseNumber(text)};
  } catch (const partseek::RunTimeFailure& failure) {
    return {failure.number(), 0};
  }
}

bool SameOutcome(const ParseOutcome& a, const ParseOutcome& b) {
  return a.failure == b.failure && (a.failure != 0 || std::bit_cast<std::uint64_t>(a.value) ==
                                                          std::bit_cast<std::uint64_t>(b.value));
}

std::string Describe(const ParseOutcome& outcome) {
  if (outcome.failure == partseek::kOverflow) return "Overflow";
  if (outcome.failure == partseek::kTypeMismatch) return "Type mismatch";
  if (outcome.failure != 0) return "failure " + std::to_string(outcome.failure);
  char text[64];
  // 17 significant digits are enough to tell any two doubles apart, and the hexadecimal form shows
  // the exact bits.
  std::snprintf(text, sizeof text, "%.17g (%a)", outcome.value, outcome.value);
  return text;
}

std::string Describe(const Scaled& x) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%016llx * 2^%d",
                static_cast<unsigned long long>(x.significand), x.exponent);
  return text;
}

std::string Visible(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

}  // namespace partseek::testing
