// Number text: FormatNumber from the exact decimal value of a single,
// ParseNumber with its own scaling in extended arithmetic, and the store
// into a single.
#include "console/number_text.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "console/extended.hpp"
#include "console/run_time_failure.hpp"

namespace partseek {

namespace {

// ---------------------------------------------------------------------------
// FormatNumber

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

// ---------------------------------------------------------------------------
// ParseNumber

namespace {

constexpr int kSignificantDigits = 19;
constexpr int kLowestScale = -346;
constexpr int kHighestScale = 314;
constexpr int kLargestExponent = 32767;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Capital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// What the type character rule needs to know of the number read.
struct Written {
  double value = 0;
  bool point = false;
  bool exponent = false;
  long long digitsAfterPoint = 0;
};

bool IsWhole(double value) { return std::trunc(value) == value; }

// The type character after the number, if any.
void CheckTypeCharacter(const Written& number, char type) {
  bool accepted = true;
  switch (type) {
    case '%':
      accepted = !number.point && !number.exponent && IsWhole(number.value) &&
                 number.value >= -32768 && number.value <= 32767;
      break;
    case '&':
      accepted = !number.point && !number.exponent && IsWhole(number.value) &&
                 number.value >= -2147483648.0 && number.value <= 2147483647.0;
      break;
    case '@':
      // value * 10000 fits in a signed 64-bit integer when the value lies in
      // [-922337203685477.5808, 922337203685477.5807]. Doubles there are
      // eighths apart, so the doubles inside are exactly those of magnitude
      // up to 922337203685477.5; the product itself would round in double.
      accepted = !number.exponent && number.digitsAfterPoint <= 4 &&
                 std::fabs(number.value) <= 922337203685477.5;
      break;
    default:  // '#', '!' and every other character end the number quietly
      break;
  }
  if (!accepted) throw RunTimeFailure(kTypeMismatch, "ParseNumber");
}

// After the ampersand: &H hexadecimal, &O or plain octal digits.
Written ReadRadixForm(std::string_view text, std::size_t& at) {
  unsigned base = 8;
  if (at < text.size() && Capital(text[at]) == 'H') {
    base = 16;
    ++at;
  } else if (at < text.size() && Capital(text[at]) == 'O') {
    ++at;
  }
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  std::uint64_t digits = 0;
  for (; at < text.size(); ++at) {
    const char c = Capital(text[at]);
    unsigned digit = 0;
    if (c >= '0' && c <= '7') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && (c == '8' || c == '9')) {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      break;
    }
    const std::uint64_t next = digits * base + digit;
    if (next > 0xffffffff) break;  // the number ends at the digit that overflows
    digits = next;
  }
  // Up to 16 bits the digits are a signed 16-bit number, beyond that a
  // signed 32-bit number.
  long long value = digits <= 0xffff
                        ? static_cast<std::int16_t>(digits)
                        : static_cast<std::int32_t>(static_cast<std::uint32_t>(digits));
  if (negative) value = -value;
  return {static_cast<double>(value)};
}

Written ReadDecimalForm(std::string_view text, std::size_t& at) {
  auto skipBlanks = [&] {
    while (at < text.size() && IsBlank(text[at])) ++at;
  };
  Written number;

  bool negative = false;
  skipBlanks();
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }

  // Locals rather than fields of `number`: the text's bytes could alias
  // them, which would keep the digit loop from holding them in registers.
  std::uint64_t whole = 0;     // the first 19 significant digits
  int significant = 0;         // significant digits used, up to 19
  long long placeOfPoint = 0;  // i: digits from the first significant one to the point
  long long digitsAfterPoint = 0;
  bool point = false;
  bool anySignificant = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    const auto digit = static_cast<unsigned>(c - '0');
    if (digit <= 9) {
      if (point) ++digitsAfterPoint;
      if (anySignificant || digit != 0) {
        anySignificant = true;
        if (!point) ++placeOfPoint;
        if (significant < kSignificantDigits) {
          whole = whole * 10 + digit;
          ++significant;
        }
      } else if (point) {
        --placeOfPoint;  // a zero after the point before any other digit only places it
      }
    } else if (c == '.' && !point) {
      point = true;
    } else if (!IsBlank(c)) {
      break;
    }
  }
  number.point = point;
  number.digitsAfterPoint = digitsAfterPoint;

  long long exponent = 0;
  skipBlanks();
  if (at < text.size() && (Capital(text[at]) == 'E' || Capital(text[at]) == 'D')) {
    ++at;
    number.exponent = true;
    bool negativeExponent = false;
    skipBlanks();
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      negativeExponent = text[at] == '-';
      ++at;
    }
    for (;;) {
      skipBlanks();
      if (at == text.size() || !IsDigit(text[at])) break;
      exponent = std::min<long long>(exponent * 10 + (text[at] - '0'), kLargestExponent);
      ++at;
    }
    if (negativeExponent) exponent = -exponent;
  }

  if (!anySignificant) return number;  // 0, positive, whatever the exponent

  for (; significant < kSignificantDigits; ++significant) whole *= 10;
  const long long q = std::clamp<long long>(exponent + placeOfPoint - kSignificantDigits,
                                            kLowestScale, kHighestScale);
  const Extended value = ScaleByPowerOfTen(ToExtended(whole), static_cast<int>(q));
  if (ExceedsDouble(value)) throw RunTimeFailure(kOverflow, "ParseNumber");
  number.value = negative ? -ToDouble(value) : ToDouble(value);
  return number;
}

}  // namespace

double ParseNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n')) ++at;
  Written number;
  if (at < text.size() && text[at] == '&') {
    ++at;
    number = ReadRadixForm(text, at);
  } else {
    number = ReadDecimalForm(text, at);
  }
  while (at < text.size() && text[at] == ' ') ++at;
  if (at < text.size()) CheckTypeCharacter(number, text[at]);
  return number.value;
}

float ToSingle(double value) {
  const auto single = static_cast<float>(value);
  if (std::isinf(single)) throw RunTimeFailure(kOverflow, "ToSingle");
  return single;
}

}  // namespace partseek
