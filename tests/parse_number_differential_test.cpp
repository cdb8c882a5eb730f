// ParseNumber on generated texts against the exact big-integer model and the
// long double model: random decimal texts, values at and near the midpoints
// between doubles, the limits of the double range and of the scale, and the
// @ type character near the 64-bit limit. The seed is fixed; PARTSEEK_SEED
// (decimal or 0x hexadecimal) replaces it, and every failure names the seed.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/extended.hpp"
#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"
#include "tests/parse_oracle.hpp"

namespace {

using partseek::testing::BigUnsigned;
using partseek::testing::Describe;
using partseek::testing::ParseOutcome;
using partseek::testing::ProductionParse;
using partseek::testing::SameOutcome;
using partseek::testing::Scaled;
using partseek::testing::ScannedDecimal;
using partseek::testing::Visible;

constexpr std::uint64_t kDefaultSeed = 0x70a2'5eed'2024'0001;
constexpr int kShownFailures = 10;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;
constexpr std::uint64_t kTenTo19 = 10'000'000'000'000'000'000u;
constexpr int kLargestTenPower = 400;  // enough to scale 2^-1076 up to 20 digits

std::uint64_t Seed() {
  static const std::uint64_t kSeed = [] {
    const char* text = std::getenv("PARTSEEK_SEED");
    return text != nullptr ? std::strtoull(text, nullptr, 0) : kDefaultSeed;
  }();
  return kSeed;
}

// ---------------------------------------------------------------------------
// Outcomes

// The production scaling alone, for comparing the extended value itself and
// not only the double it rounds to.
Scaled ProductionScale(std::uint64_t whole, int scale) {
  const partseek::Extended value = partseek::ScaleByPowerOfTen(partseek::ToExtended(whole), scale);
  return {value.significand, value.exponent};
}

// Reports the first few disagreements of a run in full and the number of
// the others.
class Reporter {
 public:
  explicit Reporter(const char* batch) : batch_(batch) {}
  Reporter(const Reporter&) = delete;
  Reporter& operator=(const Reporter&) = delete;
  ~Reporter() {
    if (failures_ > kShownFailures) {
      ADD_FAILURE() << failures_ - kShownFailures << " more disagreements in " << batch_
                    << " (seed " << Seed() << ")";
    }
  }

  void Fail(const std::string& text, const std::string& what) {
    if (++failures_ > kShownFailures) return;
    ADD_FAILURE() << batch_ << ", seed " << Seed() << " (PARTSEEK_SEED=0x" << std::hex << Seed()
                  << std::dec << "), text " << Visible(text) << ": " << what;
  }

 private:
  const char* batch_;
  int failures_ = 0;
};

// ---------------------------------------------------------------------------
// Texts

enum class Kind { kRandom, kMidpoint, kExactTie, kLimit, kCurrency };

// 10^k for the decimal expansions, built once.
const BigUnsigned& TenTo(int k) {
  static const std::vector<BigUnsigned> kPowers = [] {
    std::vector<BigUnsigned> powers{BigUnsigned(1)};
    for (int i = 1; i <= kLargestTenPower; ++i) powers.push_back(powers.back() * BigUnsigned(10));
    return powers;
  }();
  return kPowers.at(static_cast<std::size_t>(k));
}

// digits * 10^tenExponent, the decimal value of a * 2^b cut to at least 20
// digits.
struct Decimal {
  std::string digits;
  long long tenExponent = 0;
};

Decimal DecimalOf(std::uint64_t a, int b) {
  if (b >= 0) return {(BigUnsigned(a) << b).ToDecimal(), 0};
  const int k = static_cast<int>(static_cast<long long>(-b) * 30103 / 100000) + 21;
  return {((BigUnsigned(a) * TenTo(k)) >> -b).ToDecimal(), -k};
}

std::string InsertAt(const std::string& text, std::size_t at, std::string_view piece) {
  std::string out = text.substr(0, at);
  out += piece;
  out += text.substr(at);
  return out;
}

class TextMaker {
 public:
  TextMaker(std::uint64_t seed, Kind kind)
      : random_(seed ^ (0x9e37'79b9'7f4a'7c15 * (static_cast<std::uint64_t>(kind) + 1))) {}

  // A text in the decimal form for the kind of batch; exactTie tells when it
  // was built to land exactly on a midpoint between doubles.
  std::string Make(Kind kind, bool& exactTie) {
    exactTie = false;
    std::string text;
    switch (kind) {
      case Kind::kRandom: text = RandomText(); break;
      case Kind::kMidpoint: text = MidpointText(); break;
      case Kind::kExactTie: text = ExactTieText(exactTie); break;
      case Kind::kLimit: text = LimitText(); break;
      case Kind::kCurrency: text = CurrencyText(); break;
    }
    // An ampersand first would make it the radix form; a carriage return
    // before it keeps the decimal form (it is not skipped at the start).
    const std::size_t first = text.find_first_not_of(" \t\n");
    if (first != std::string::npos && text[first] == '&') text = InsertAt(text, 0, "\r");
    return text;
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::uint64_t Bits() { return random_(); }
  bool Chance(int percent) { return Uniform(0, 99) < percent; }
  char Digit() { return static_cast<char>('0' + Uniform(0, 9)); }
  template <std::size_t N>
  std::string_view Pick(const std::string_view (&choices)[N]) {
    return choices[static_cast<std::size_t>(Uniform(0, static_cast<int>(N) - 1))];
  }

  // A place in the text, 0 to its length.
  std::size_t Position(const std::string& text) {
    return static_cast<std::size_t>(Uniform(0, static_cast<int>(text.size())));
  }

  std::string Digits(int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += Digit();
    return digits;
  }

  // Blanks, tabs and line breaks dropped in anywhere.
  std::string Sprinkle(std::string text) {
    static constexpr std::string_view kBlanks[] = {" ", "\t", "\r", "\n", "  "};
    if (!Chance(20)) return text;
    for (int n = Uniform(1, 3); n > 0; --n) text = InsertAt(text, Position(text), Pick(kBlanks));
    return text;
  }

  // Text after the number; some of it (an exponent, a point and digits)
  // may still belong to the number.
  std::string Tail() {
    static constexpr std::string_view kTails[] = {
        "K", "k7", ",000", "%", "&", "@", "#", "!", " %", "x", ".5", "E5", "-3", "+", "..", "\x80"};
    return Chance(15) ? std::string(Pick(kTails)) : std::string();
  }

  // Text after the number that cannot change its value.
  std::string InertTail() {
    static constexpr std::string_view kTails[] = {"K", "k7", ",000", "%", "&",   "@",
                                                  "#", "!",  " %",   "x", "\x80"};
    return Chance(15) ? std::string(Pick(kTails)) : std::string();
  }

  std::string ExponentText(long long exponent) {
    static constexpr std::string_view kLetters[] = {"E", "e", "D", "d"};
    std::string text(Pick(kLetters));
    if (exponent < 0) {
      text += '-';
    } else if (Chance(30)) {
      text += '+';
    }
    if (Chance(10)) text += "00";
    return text + std::to_string(exponent < 0 ? -exponent : exponent);
  }

  // A text for the value digits * 10^tenExponent, laid out at random: a
  // sign, leading zeros, the point anywhere, the exponent to match.
  std::string WriteDecimal(const std::string& digits, long long tenExponent) {
    std::string text;
    if (Chance(30)) {
      text += '-';
    } else if (Chance(10)) {
      text += '+';
    }
    const std::string all = std::string(Chance(20) ? Uniform(1, 4) : 0, '0') + digits;
    long long exponent = tenExponent;
    if (Chance(75)) {
      const auto point = static_cast<std::size_t>(Uniform(0, static_cast<int>(all.size())));
      text += all.substr(0, point) + "." + all.substr(point);
      exponent += static_cast<long long>(all.size() - point);
    } else {
      text += all;
    }
    if (exponent != 0 || Chance(50)) text += ExponentText(exponent);
    return Sprinkle(text + InertTail());
  }

  // The first 19 digits of the value moved by up to `shift` in the last of
  // them, sometimes followed by digits that only place the point.
  std::string NearText(const Decimal& value, int shift) {
    std::string digits = value.digits;
    long long exponent = value.tenExponent;
    if (digits.size() < 19) {
      exponent -= static_cast<long long>(19 - digits.size());
      digits.resize(19, '0');
    }
    exponent += static_cast<long long>(digits.size()) - 19;
    digits.resize(19);
    std::uint64_t whole = std::stoull(digits);
    const std::uint64_t moved = whole + static_cast<std::uint64_t>(Uniform(-shift, shift));
    if (moved >= kTenTo18 && moved < kTenTo19) whole = moved;
    std::string extra = Chance(30) ? Digits(Uniform(1, 6)) : std::string();
    exponent -= static_cast<long long>(extra.size());
    return WriteDecimal(std::to_string(whole) + extra, exponent);
  }

  std::string RandomText() {
    static constexpr std::string_view kLeads[] = {"",   "",   "",   "",   " ",
                                                  "  ", "\t", "\n", "\r", " \t\n"};
    static constexpr std::string_view kGiantExponents[] = {
        "32767", "32768", "99999", "1000000", "00000000000000000000320", "4294967296"};
    std::string text(Pick(kLeads));
    if (Chance(20)) {
      text += '-';
    } else if (Chance(20)) {
      text += '+';
    }
    std::string digits = Chance(3) ? std::string() : Digits(Uniform(1, 30));
    if (Chance(10)) digits.assign(digits.size(), '9');
    if (Chance(10)) {
      for (char& c : digits) c = Chance(80) ? '0' : c;
    }
    if (Chance(30)) digits = std::string(static_cast<std::size_t>(Uniform(1, 5)), '0') + digits;
    if (Chance(50)) {
      digits = InsertAt(digits, Position(digits), ".");
      if (Chance(5)) digits = InsertAt(digits, Position(digits), ".");
    }
    text += digits;
    if (Chance(60)) {
      const int magnitude = Chance(70) ? Uniform(0, 400) : Uniform(0, 30);
      if (Chance(90)) {
        text += ExponentText(Chance(50) ? -magnitude : magnitude);
      } else if (Chance(70)) {
        text += std::string("E") + (Chance(50) ? "-" : "") + std::string(Pick(kGiantExponents));
      } else {
        text += Chance(50) ? "E" : "d-";
      }
    }
    return Sprinkle(text + Tail());
  }

  // A double picked across the whole range, with the next one up: their
  // midpoint is (2m + 1) * 2^(e - 1).
  std::string MidpointText() {
    constexpr std::uint64_t kMantissa = (std::uint64_t{1} << 52) - 1;
    std::uint64_t biased = 0;
    std::uint64_t mantissa = Bits() & kMantissa;
    switch (Uniform(0, 9)) {
      case 0: mantissa = 0; break;  // 0 and the smallest subnormal
      case 1: break;                // a subnormal
      case 2:                       // around the smallest normal
        biased = static_cast<std::uint64_t>(Uniform(0, 1));
        mantissa = biased == 0 ? kMantissa - Bits() % 4 : Bits() % 4;
        break;
      case 3: biased = 2046; break;  // the top binade, up to the largest double
      default: biased = static_cast<std::uint64_t>(Uniform(1, 2046));
    }
    const std::uint64_t significand = biased == 0 ? mantissa : mantissa | (kMantissa + 1);
    const int unit = (biased == 0 ? 1 : static_cast<int>(biased)) - 1075;
    return NearText(DecimalOf(2 * significand + 1, unit - 1), Chance(30) ? 0 : 3);
  }

  // w * 2^s with w odd and 54 bits long lies exactly between two doubles.
  // With w = 5^q * r, the text M * 10^q for M = r * 2^t needs only exact
  // factors (10^1..10^16) and products that fit 64 bits, so the extended
  // result is that midpoint itself.
  std::string ExactTieText(bool& exactTie) {
    const int q = Uniform(0, 23);
    std::uint64_t five = 1;
    for (int i = 0; i < q; ++i) five *= 5;
    const std::uint64_t lowest = ((std::uint64_t{1} << 53) + five - 1) / five;
    const std::uint64_t highest = ((std::uint64_t{1} << 54) - 1) / five;
    std::uint64_t r = lowest + Bits() % (highest - lowest + 1);
    if (r % 2 == 0) r = r + 1 <= highest ? r + 1 : r - 1;
    std::vector<std::uint64_t> wholes;  // every r * 2^t with 19 digits
    for (std::uint64_t m = r; m < kTenTo19; m <<= 1) {
      if (m >= kTenTo18) wholes.push_back(m);
      if (m >= kTenTo19 / 2) break;  // doubling again would pass 10^19
    }
    std::uint64_t whole =
        wholes[static_cast<std::size_t>(Uniform(0, static_cast<int>(wholes.size()) - 1))];
    exactTie = Chance(60);
    if (!exactTie) whole += static_cast<std::uint64_t>(Chance(50) ? -Uniform(1, 3) : Uniform(1, 3));
    return WriteDecimal(std::to_string(whole), q);
  }

  std::string LimitText() {
    constexpr std::uint64_t kLargestSignificand = (std::uint64_t{1} << 53) - 1;
    static constexpr std::string_view kGiantExponents[] = {
        "32767", "32768", "99999", "4294967296", "00032767", "123456789012345678901234567890"};
    switch (Uniform(0, 7)) {
      case 0: {  // q from -360 to -330
        const std::string digits = Digits(Uniform(1, 30));
        const long long exponent = Uniform(-360, -330) + 19 - static_cast<long long>(digits.size());
        return Sprinkle(digits + ExponentText(exponent) + Tail());
      }
      case 1: {  // q from 295 to 330
        const std::string digits = Digits(Uniform(1, 30));
        const long long exponent = Uniform(295, 330) + 19 - static_cast<long long>(digits.size());
        return Sprinkle(digits + ExponentText(exponent) + Tail());
      }
      case 2:  // the largest double
        return NearText(DecimalOf(kLargestSignificand, 971), Uniform(0, 100));
      case 3:  // half a unit above it, where overflow starts on rounding
        return NearText(DecimalOf(2 * kLargestSignificand + 1, 970), Uniform(0, 100));
      case 4: {  // a few smallest subnormals and halves of them
        const int halves = Uniform(1, 5);
        return NearText(DecimalOf(static_cast<std::uint64_t>(halves), -1075), Uniform(0, 100));
      }
      case 5:  // far below the smallest subnormal
        return NearText(
            DecimalOf(static_cast<std::uint64_t>(Uniform(1, 1000)), -1076 - Uniform(0, 60)),
            Uniform(0, 100));
      case 6:  // the smallest normal and the largest subnormal
        return NearText(
            DecimalOf((std::uint64_t{1} << 53) - static_cast<std::uint64_t>(Uniform(0, 2)), -1075),
            Uniform(0, 100));
      default: {
        std::string text = Digits(Uniform(1, 30)) + "E" + (Chance(50) ? "-" : "");
        return Sprinkle(text + std::string(Pick(kGiantExponents)) + Tail());
      }
    }
  }

  // The @ type character, often where ten thousand times the value meets
  // the signed 64-bit limit.
  std::string CurrencyText() {
    std::string text = Chance(50) ? "-" : "";
    if (Chance(70)) {
      text += std::to_string(922337203685477 + Uniform(-2, 2));
    } else {
      text += Digits(Uniform(1, 16));
    }
    const int fraction = Uniform(0, 6);
    if (fraction > 0 || Chance(30)) text += '.' + Digits(fraction);
    return Sprinkle(text + (Chance(90) ? "@" : " @"));
  }

  std::mt19937_64 random_;
};

// ---------------------------------------------------------------------------
// Checks

struct Batch {
  Kind kind;
  const char* name;
  int count;
};
constexpr Batch kRandomBatch{Kind::kRandom, "random texts", 60'000};
constexpr Batch kMidpointBatch{Kind::kMidpoint, "near midpoints between doubles", 20'000};
constexpr Batch kExactTieBatch{Kind::kExactTie, "exact and near ties", 10'000};
constexpr Batch kLimitBatch{Kind::kLimit, "limits of the range and the scale", 10'000};
constexpr Batch kCurrencyBatch{Kind::kCurrency, "@ near the 64-bit limit", 2'000};
constexpr Batch kAllBatches[] = {kRandomBatch, kMidpointBatch, kExactTieBatch, kLimitBatch,
                                 kCurrencyBatch};

constexpr std::uint64_t kRoundingBits = 0x7ff;   // the 11 bits a double drops
constexpr std::uint64_t kHalfOfDropped = 0x400;  // exactly half of them

void CheckAgainstBignum(const Batch& batch) {
  Reporter reporter(batch.name);
  TextMaker maker(Seed(), batch.kind);
  for (int i = 0; i < batch.count; ++i) {
    bool exactTie = false;
    const std::string text = maker.Make(batch.kind, exactTie);
    const std::optional<ParseOutcome> expected = partseek::testing::ReferenceParseDecimal(text);
    if (!expected) {
      reporter.Fail(text, "not a decimal-form text");
      continue;
    }
    const ParseOutcome actual = ProductionParse(text);
    if (!SameOutcome(actual, *expected)) {
      reporter.Fail(text, "ParseNumber gives " + Describe(actual) + ", the exact model " +
                              Describe(*expected));
    }
    const ScannedDecimal scanned = *partseek::testing::ScanDecimal(text);
    if (scanned.noSignificantDigit) continue;
    const Scaled model = partseek::testing::BignumScale(scanned.whole, scanned.scale);
    const Scaled production = ProductionScale(scanned.whole, scanned.scale);
    if (production != model) {
      reporter.Fail(
          text, "extended result " + Describe(production) + ", the exact model " + Describe(model));
    }
    if (exactTie && (model.significand & kRoundingBits) != kHalfOfDropped) {
      reporter.Fail(text, "built as an exact tie but scales to " + Describe(model));
    }
  }
}

TEST(ParseNumberDifferentialTest, RandomTexts) { CheckAgainstBignum(kRandomBatch); }
TEST(ParseNumberDifferentialTest, NearMidpointsBetweenDoubles) {
  CheckAgainstBignum(kMidpointBatch);
}
TEST(ParseNumberDifferentialTest, ExactAndNearTies) { CheckAgainstBignum(kExactTieBatch); }
TEST(ParseNumberDifferentialTest, LimitsOfTheRangeAndTheScale) { CheckAgainstBignum(kLimitBatch); }
TEST(ParseNumberDifferentialTest, CurrencyTypeNearTheLimit) { CheckAgainstBignum(kCurrencyBatch); }

// The same texts scaled in long double: an independent implementation of
// the products and of the final rounding, checked against both the exact
// model and production.
TEST(ParseNumberDifferentialTest, LongDoubleProductsAgree) {
  if (!partseek::testing::kLongDoubleHas64BitSignificand) {
    GTEST_SKIP() << "long double has no 64-bit significand";
  }
  for (const Batch& batch : kAllBatches) {
    Reporter reporter(batch.name);
    TextMaker maker(Seed(), batch.kind);
    for (int i = 0; i < batch.count; ++i) {
      bool exactTie = false;
      const std::string text = maker.Make(batch.kind, exactTie);
      const ScannedDecimal scanned = *partseek::testing::ScanDecimal(text);
      ParseOutcome fromLongDouble;
      if (!scanned.noSignificantDigit) {
        const auto inLongDouble = partseek::testing::LongDoubleScale(scanned.whole, scanned.scale);
        const Scaled model = partseek::testing::BignumScale(scanned.whole, scanned.scale);
        const Scaled production = ProductionScale(scanned.whole, scanned.scale);
        if (inLongDouble.value != model || inLongDouble.value != production) {
          reporter.Fail(text, "long double result " + Describe(inLongDouble.value) +
                                  ", exact model " + Describe(model) + ", production " +
                                  Describe(production));
          continue;
        }
        if (inLongDouble.exceedsDouble != partseek::testing::BignumExceedsDouble(model)) {
          reporter.Fail(text, "long double and the exact model differ on overflow");
          continue;
        }
        if (inLongDouble.exceedsDouble) {
          fromLongDouble.failure = partseek::kOverflow;
        } else {
          const double exact = partseek::testing::BignumToDouble(model);
          if (std::bit_cast<std::uint64_t>(inLongDouble.rounded) !=
              std::bit_cast<std::uint64_t>(exact)) {
            reporter.Fail(text, "long double rounds to " +
                                    Describe(ParseOutcome{0, inLongDouble.rounded}) +
                                    ", the exact model to " + Describe(ParseOutcome{0, exact}));
          }
          fromLongDouble.value = scanned.negative ? -inLongDouble.rounded : inLongDouble.rounded;
        }
      }
      if (fromLongDouble.failure == 0 && scanned.next >= 0 &&
          !partseek::testing::TypeCharacterAccepts(static_cast<char>(scanned.next),
                                                   fromLongDouble.value, scanned.point,
                                                   scanned.exponent, scanned.digitsAfterPoint)) {
        fromLongDouble.failure = partseek::kTypeMismatch;
        fromLongDouble.value = 0;
      }
      const ParseOutcome actual = ProductionParse(text);
      if (!SameOutcome(actual, fromLongDouble)) {
        reporter.Fail(text, "ParseNumber gives " + Describe(actual) + ", the long double model " +
                                Describe(fromLongDouble));
      }
    }
  }
}

}  // namespace
