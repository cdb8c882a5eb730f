// Reference FormatNumber: exact decimal digits of a single from integer
// arithmetic, then the shown text by plain digit-string steps.
#include "tests/format_oracle.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace partseek::testing {

std::array<FormatPaths::Branch, 16> FormatPaths::Branches() const {
  return {{
      {"16-digit round-up", sixteenRoundUp},
      {"exact half after the 16th digit", sixteenHalfway},
      {"16-digit round-up carrying leftwards", sixteenCarry},
      {"16-digit round-up reaching 10^16", sixteenOverflow},
      {"cut to seven digits", sevenCut},
      {"first cut digit exactly 5", sevenCutFive},
      {"cut digits exactly one half", sevenTie},
      {"7-digit round-up carrying leftwards", sevenCarry},
      {"9999999 rounding up to 1", sevenAllNines},
      {"exponent form for e < -7", exponentSmallE},
      {"exponent form for e > 7", exponentLargeE},
      {"exponent form for e + n > 7 only", exponentLong},
      {"plain form starting with the point", plainLeadingPoint},
      {"plain whole number", plainWhole},
      {"plain form with a point inside", plainInnerPoint},
      {"subnormal", subnormal},
  }};
}

void FormatPaths::Add(const FormatPaths& other) {
  sixteenRoundUp += other.sixteenRoundUp;
  sixteenHalfway += other.sixteenHalfway;
  sixteenCarry += other.sixteenCarry;
  sixteenOverflow += other.sixteenOverflow;
  sevenCut += other.sevenCut;
  sevenCutFive += other.sevenCutFive;
  sevenTie += other.sevenTie;
  sevenCarry += other.sevenCarry;
  sevenAllNines += other.sevenAllNines;
  exponentSmallE += other.exponentSmallE;
  exponentLargeE += other.exponentLargeE;
  exponentLong += other.exponentLong;
  plainLeadingPoint += other.plainLeadingPoint;
  plainWhole += other.plainWhole;
  plainInnerPoint += other.plainInnerPoint;
  subnormal += other.subnormal;
}

namespace {

// Single layout.
constexpr std::uint32_t kSignBit = 0x8000'0000;
constexpr std::uint32_t kExponentField = 0x7f80'0000;
constexpr std::uint32_t kFractionField = 0x007f'ffff;
constexpr int kFractionBits = 23;
constexpr std::uint32_t kHiddenBit = std::uint32_t{1} << kFractionBits;
// A biased exponent b gives significand * 2^(b - kExponentOffset); the
// subnormals share the exponent of b = 1.
constexpr int kExponentOffset = 127 + kFractionBits;

// Base-10^9 limbs, so the decimal digits fall straight out of the limbs.
constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;
// The largest product formed, below 2^24 * 5^149, has 112 digits (13 limbs).
constexpr int kMaxLimbs = 16;
constexpr int kMaxDigits = kMaxLimbs * kLimbDigits;

// Factors below 2^32 keep limb * factor + carry inside 64 bits.
constexpr int kFiveChunk = 13;  // 5^13 = 1220703125
constexpr int kTwoChunk = 31;

constexpr int kSixteen = 16;
constexpr int kSeven = 7;
// Beyond this magnitude of e, or of e + n, the exponent form is used.
constexpr int kPlainLimit = 7;

struct BigDecimal {
  std::uint32_t limbs[kMaxLimbs];  // least significant first
  int count;
};

void MultiplyBy(BigDecimal& number, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < number.count; ++i) {
    const std::uint64_t product = std::uint64_t{number.limbs[i]} * factor + carry;
    number.limbs[i] = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  while (carry != 0) {
    if (number.count == kMaxLimbs) std::abort();  // cannot happen for a single
    number.limbs[number.count++] = static_cast<std::uint32_t>(carry % kLimbBase);
    carry /= kLimbBase;
  }
}

std::uint32_t Power(std::uint32_t base, int exponent) {
  std::uint32_t result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

// The value 0.d1 d2 ... d_count * 10^integerDigits, d1 non-zero; so
// 10^(integerDigits - 1) <= value < 10^integerDigits.
struct ExactDecimal {
  char digits[kMaxDigits];
  int count;
  int integerDigits;
};

// significand * 2^exponent, significand non-zero, written out exactly.
ExactDecimal ExactValue(std::uint32_t significand, int exponent) {
  BigDecimal number{};
  number.limbs[0] = significand % kLimbBase;
  number.limbs[1] = significand / kLimbBase;
  number.count = number.limbs[1] != 0 ? 2 : 1;

  int fractionDigits = 0;  // the value is number / 10^fractionDigits
  if (exponent >= 0) {
    for (int left = exponent; left > 0; left -= kTwoChunk) {
      MultiplyBy(number, Power(2, std::min(left, kTwoChunk)));
    }
  } else {
    // significand / 2^m is significand * 5^m / 10^m.
    const int m = -exponent;
    for (int left = m; left > 0; left -= kFiveChunk) {
      MultiplyBy(number, Power(5, std::min(left, kFiveChunk)));
    }
    fractionDigits = m;
  }

  ExactDecimal exact{};
  // The top limb without leading zeros, then every lower limb as nine digits.
  char top[kLimbDigits];
  int topCount = 0;
  for (std::uint32_t limb = number.limbs[number.count - 1]; limb != 0; limb /= 10) {
    top[topCount++] = static_cast<char>('0' + limb % 10);
  }
  for (int i = topCount - 1; i >= 0; --i) exact.digits[exact.count++] = top[i];
  for (int index = number.count - 2; index >= 0; --index) {
    std::uint32_t limb = number.limbs[index];
    for (int i = kLimbDigits - 1; i >= 0; --i) {
      exact.digits[exact.count + i] = static_cast<char>('0' + limb % 10);
      limb /= 10;
    }
    exact.count += kLimbDigits;
  }
  exact.integerDigits = exact.count - fractionDigits;
  return exact;
}

// Adds one to the last digit of d[0..count), carrying leftwards. Returns
// false when every digit was 9 (they are all 0 now and the carry is lost);
// carried tells whether a digit other than the last one changed.
bool AddOne(char* d, int count, bool& carried) {
  int i = count - 1;
  while (i >= 0 && d[i] == '9') {
    d[i] = '0';
    --i;
  }
  carried = i < count - 1;
  if (i < 0) return false;
  ++d[i];
  return true;
}

void Append(NumberText& out, char c) {
  if (out.size == NumberText::kCapacity) std::abort();  // cannot happen for a single
  out.chars[out.size++] = c;
}

void AppendDigits(NumberText& out, const char* d, int count) {
  for (int i = 0; i < count; ++i) Append(out, d[i]);
}

char SignPosition(bool negative, bool zero) { return negative && !zero ? '-' : ' '; }

// The number after the sign position for the value 0.digits * 10^k, the
// first digit non-zero.
void AppendMagnitude(NumberText& out, const char* digits, int count, int k, FormatPaths& paths) {
  // Sixteen digits: v * 10^(16-k) is the first sixteen digits, padded with
  // zeros, plus the fraction 0.d17 d18 ...
  char d[kSixteen];
  for (int i = 0; i < kSixteen; ++i) d[i] = i < count ? digits[i] : '0';
  if (count > kSixteen) {
    bool restZero = true;
    for (int i = kSixteen + 1; i < count; ++i) restZero = restZero && digits[i] == '0';
    const char firstDropped = digits[kSixteen];
    if (firstDropped == '5' && restZero) ++paths.sixteenHalfway;
    // The fraction is at least one half exactly when d17 is 5 or more, and
    // halves go upward.
    if (firstDropped >= '5') {
      ++paths.sixteenRoundUp;
      bool carried = false;
      if (!AddOne(d, kSixteen, carried)) {
        // 10^16: one followed by fifteen zeros, one more integer digit.
        d[0] = '1';
        ++k;
        ++paths.sixteenOverflow;
      } else if (carried) {
        ++paths.sixteenCarry;
      }
    }
  }
  int n = kSixteen;
  while (d[n - 1] == '0') --n;
  int e = k - n;  // v is D * 10^e

  // Seven digits, rounded on the first digit cut.
  if (n > kSeven) {
    ++paths.sevenCut;
    const char firstCut = d[kSeven];
    if (firstCut == '5') {
      ++paths.sevenCutFive;
      bool restZero = true;
      for (int i = kSeven + 1; i < n; ++i) restZero = restZero && d[i] == '0';
      if (restZero) ++paths.sevenTie;
    }
    e += n - kSeven;
    n = kSeven;
    if (firstCut >= '5') {
      bool carried = false;
      if (!AddOne(d, kSeven, carried)) {
        d[0] = '1';
        n = 1;
        e += kSeven;
        ++paths.sevenAllNines;
      } else if (carried) {
        ++paths.sevenCarry;
      }
    }
  }
  while (d[n - 1] == '0') {
    --n;
    ++e;
  }

  if (e < -kPlainLimit || e > kPlainLimit || e + n > kPlainLimit) {
    if (e < -kPlainLimit) {
      ++paths.exponentSmallE;
    } else if (e > kPlainLimit) {
      ++paths.exponentLargeE;
    } else {
      ++paths.exponentLong;
    }
    Append(out, d[0]);
    if (n > 1) {
      Append(out, '.');
      AppendDigits(out, d + 1, n - 1);
    }
    Append(out, 'E');
    const int t = e + n - 1;
    Append(out, t < 0 ? '-' : '+');
    char reversed[12];
    int length = 0;
    for (int magnitude = t < 0 ? -t : t; magnitude != 0 || length < 2; magnitude /= 10) {
      reversed[length++] = static_cast<char>('0' + magnitude % 10);
    }
    while (length > 0) Append(out, reversed[--length]);
    return;
  }

  const int p = e + n;  // digits before the point
  if (p <= 0) {
    ++paths.plainLeadingPoint;
    Append(out, '.');
    for (int i = 0; i < -p; ++i) Append(out, '0');
    AppendDigits(out, d, n);
  } else if (p >= n) {
    ++paths.plainWhole;
    AppendDigits(out, d, n);
    for (int i = 0; i < p - n; ++i) Append(out, '0');
  } else {
    ++paths.plainInnerPoint;
    AppendDigits(out, d, p);
    Append(out, '.');
    AppendDigits(out, d + p, n - p);
  }
}

bool IsNanOrInfinity(std::uint32_t bits) { return (bits & kExponentField) == kExponentField; }

NumberText NanOrInfinity(std::uint32_t bits) {
  NumberText out;
  Append(out, (bits & kSignBit) != 0 ? '-' : ' ');
  for (const char c : std::string_view((bits & kFractionField) != 0 ? "NaN" : "Inf"))
    Append(out, c);
  return out;
}

NumberText FormatFinite(std::uint32_t bits, FormatPaths& paths) {
  const std::uint32_t magnitude = bits & ~kSignBit;
  NumberText out;
  Append(out, SignPosition((bits & kSignBit) != 0, magnitude == 0));
  if (magnitude == 0) {
    Append(out, '0');
    return out;
  }
  const auto biased = static_cast<int>(magnitude >> kFractionBits);
  std::uint32_t significand = magnitude & kFractionField;
  int exponent = 0;
  if (biased == 0) {
    ++paths.subnormal;
    exponent = 1 - kExponentOffset;
  } else {
    significand |= kHiddenBit;
    exponent = biased - kExponentOffset;
  }
  const ExactDecimal exact = ExactValue(significand, exponent);
  AppendMagnitude(out, exact.digits, exact.count, exact.integerDigits, paths);
  return out;
}

}  // namespace

NumberText ReferenceFormatBits(std::uint32_t bits, FormatPaths* paths) {
  if (IsNanOrInfinity(bits)) return NanOrInfinity(bits);
  FormatPaths unused;
  return FormatFinite(bits, paths != nullptr ? *paths : unused);
}

SignedTexts ReferenceFormatBothSigns(std::uint32_t magnitudeBits, FormatPaths* paths) {
  const std::uint32_t magnitude = magnitudeBits & ~kSignBit;
  if (IsNanOrInfinity(magnitude)) {
    return {NanOrInfinity(magnitude), NanOrInfinity(magnitude | kSignBit)};
  }
  FormatPaths unused;
  SignedTexts texts;
  texts.positive = FormatFinite(magnitude, paths != nullptr ? *paths : unused);
  // The digits do not depend on the sign; only the sign position does.
  texts.negative = texts.positive;
  texts.negative.chars[0] = SignPosition(true, magnitude == 0);
  return texts;
}

std::string ReferenceFormatNumber(float value, FormatPaths* paths) {
  return std::string(ReferenceFormatBits(std::bit_cast<std::uint32_t>(value), paths).View());
}

NumberText ReferenceFormatDecimal(bool negative, std::string_view digits, int integerDigits,
                                  FormatPaths* paths) {
  // 0.0d... * 10^k is 0.d... * 10^(k-1).
  std::size_t skip = 0;
  while (skip < digits.size() && digits[skip] == '0') ++skip;
  for (const char c : digits) {
    if (c < '0' || c > '9') std::abort();  // a caller's mistake, not a number
  }
  const bool zero = skip == digits.size();
  NumberText out;
  Append(out, SignPosition(negative, zero));
  if (zero) {
    Append(out, '0');
    return out;
  }
  FormatPaths unused;
  AppendMagnitude(out, digits.data() + skip, static_cast<int>(digits.size() - skip),
                  integerDigits - static_cast<int>(skip), paths != nullptr ? *paths : unused);
  return out;
}

}  // namespace partseek::testing
