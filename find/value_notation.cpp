// Value notation: a scan of the text into its digits, its power of ten and
// its unit, then one conversion of the exact decimal to a double. Nothing
// here depends on the locale, and the accepted path allocates nothing.
#include "find/value_notation.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "find/decimal_reading.hpp"
#include "find/letter_case.hpp"

namespace partseek::find {

namespace {

constexpr std::string_view kNoValue = "no value given";
constexpr std::string_view kDecimalComma = "use a point for the decimal mark";
constexpr std::string_view kNotAboveZero = "the value must be above zero";
constexpr std::string_view kTooLarge = "too large: the most is 3.4e38";
constexpr std::string_view kTooSmall = "too small: the least is 1.4e-45";
constexpr std::string_view kResistanceGiven = "a resistance, but --capacitance was given";
constexpr std::string_view kNotAValue = "not a value (examples: 4700, 4.7k, 4k7, 100n, 4.7uF)";

constexpr std::string_view kMicroSign = "\xC2\xB5";
constexpr std::string_view kGreekMu = "\xCE\xBC";
constexpr std::string_view kOhmSign = "\xE2\x84\xA6";
constexpr std::string_view kGreekOmega = "\xCE\xA9";

// An exponent saturates here: far beyond the length of any text, so the
// saturated exponent still decides on which side of the range the value is.
constexpr std::int64_t kExponentLimit = 100'000'000'000'000'000;

// Values whose first digit stands above 10^38 are at least 10^39 and beyond
// every single; those whose first digit stands below 10^-46 are under
// 10^-46, below half the least single. Between them the double is normal.
constexpr std::int64_t kHighestLead = 38;
constexpr std::int64_t kLowestLead = -46;

// Digits kept for the conversion. A midpoint between two neighbouring
// doubles has at most 767 significant digits, so keeping 800 and standing a
// 1 after them for any nonzero digit dropped rounds to the same double.
constexpr std::size_t kKeptDigits = 800;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

enum class Unit { kNone, kOhm, kFarad };

// A multiplier: an SI prefix, or the letter of the letter notation.
struct Multiplier {
  int power;           // of ten
  std::size_t length;  // in bytes
  bool small;          // pico, nano or micro: no resistor is sold in these
  bool ohms;           // R or r, which names a resistance
  bool faradOnly;      // P, N or U, which only a farad unit after it allows
};

// Where a multiplier stands: for the point of the letter notation, which R
// and r can be, or after the number, which MEG can be.
enum class Place { kLetter, kPrefix };

std::optional<Multiplier> MultiplierAt(std::string_view rest, Place place) {
  if (rest.starts_with(kMicroSign) || rest.starts_with(kGreekMu))
    return Multiplier{-6, 2, true, false, false};
  if (place == Place::kPrefix && IsWordAnyCase(rest.substr(0, 3), "meg"))
    return Multiplier{6, 3, false, false, false};
  if (rest.empty()) return std::nullopt;
  switch (rest.front()) {
    case 'p': return Multiplier{-12, 1, true, false, false};
    case 'n': return Multiplier{-9, 1, true, false, false};
    case 'u': return Multiplier{-6, 1, true, false, false};
    case 'P': return Multiplier{-12, 1, true, false, true};
    case 'N': return Multiplier{-9, 1, true, false, true};
    case 'U': return Multiplier{-6, 1, true, false, true};
    case 'm': return Multiplier{-3, 1, false, false, false};
    case 'k':
    case 'K': return Multiplier{3, 1, false, false, false};
    case 'M': return Multiplier{6, 1, false, false, false};
    case 'G': return Multiplier{9, 1, false, false, false};
    case 'T': return Multiplier{12, 1, false, false, false};
    case 'R':
    case 'r':
      if (place == Place::kLetter) return Multiplier{0, 1, false, true, false};
      return std::nullopt;
    default: return std::nullopt;
  }
}

// The unit the rest of the text is, entirely; nullopt when it is none.
std::optional<Unit> WholeUnit(std::string_view rest) {
  if (rest == kOhmSign || rest == kGreekOmega || rest == "R" || rest == "r" ||
      IsWordAnyCase(rest, "ohm") || IsWordAnyCase(rest, "ohms")) {
    return Unit::kOhm;
  }
  if (rest == "F" || rest == "f" || IsWordAnyCase(rest, "farad") || IsWordAnyCase(rest, "farads")) {
    return Unit::kFarad;
  }
  return std::nullopt;
}

// What a text says, before any arithmetic.
struct Notation {
  bool negative = false;
  std::string_view whole;     // the digits before the point or the letter
  std::string_view fraction;  // the digits after it
  std::int64_t exponent = 0;  // the exponent or the multiplier's power, saturated
  bool smallMultiplier = false;
  bool resistanceLetter = false;  // the R or r of the letter notation
  bool faradOnly = false;         // an upper-case P, N or U, which a farad unit must follow
  Unit unit = Unit::kNone;
};

// Reads the text's grammar; nullopt when the text is not a value.
std::optional<Notation> Scan(std::string_view text) {
  text = Trimmed(text);
  Notation notation;
  std::size_t at = 0;
  auto digits = [&] {
    const std::size_t from = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return text.substr(from, at - from);
  };
  auto skipBlanks = [&] {
    while (at < text.size() && IsBlank(text[at])) ++at;
  };
  auto take = [&](const Multiplier& multiplier) {
    at += multiplier.length;
    notation.exponent = multiplier.power;
    notation.smallMultiplier = multiplier.small;
    notation.resistanceLetter = multiplier.ohms;
    notation.faradOnly = multiplier.faradOnly;
  };

  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    notation.negative = text[at] == '-';
    ++at;
  }
  notation.whole = digits();

  const std::optional<Multiplier> letter = MultiplierAt(text.substr(at), Place::kLetter);
  if (letter && at + letter->length < text.size() && IsDigit(text[at + letter->length])) {
    // The letter notation: the letter stands for the point, so no point,
    // exponent or prefix joins it.
    take(*letter);
    notation.fraction = digits();
  } else {
    if (at < text.size() && text[at] == '.') {
      ++at;
      notation.fraction = digits();
    }
    if (notation.whole.empty() && notation.fraction.empty()) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
      ++at;
      const bool negativeExponent = at < text.size() && text[at] == '-';
      if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
      const std::string_view exponent = digits();
      if (exponent.empty()) return std::nullopt;
      for (const char c : exponent) {
        notation.exponent = std::min(notation.exponent * 10 + (c - '0'), kExponentLimit);
      }
      if (negativeExponent) notation.exponent = -notation.exponent;
    } else {
      skipBlanks();
      if (const auto prefix = MultiplierAt(text.substr(at), Place::kPrefix)) take(*prefix);
    }
  }

  skipBlanks();
  if (at < text.size()) {
    const std::optional<Unit> unit = WholeUnit(text.substr(at));
    if (!unit) return std::nullopt;
    notation.unit = *unit;
  }
  // An upper-case P, N or U is pico, nano or micro only before a farad unit,
  // as parts lists write it: without one, letter case is what tells M (mega)
  // from m (milli), and an upper-case letter is not read as a lower-case one.
  if (notation.faradOnly && notation.unit != Unit::kFarad) return std::nullopt;
  return notation;
}

// Why a text that Scan does not read is refused.
std::string_view WhyNotAValue(std::string_view text) {
  if (Trimmed(text).empty()) return kNoValue;
  if (text.find(',') == std::string_view::npos) return kNotAValue;
  // A comma where a number would read with a point there, or with the
  // commas left out as digit groups.
  std::string asPoint(text);
  std::string withoutCommas;
  for (char& c : asPoint) {
    if (c == ',') {
      c = '.';
    } else {
      withoutCommas += c;
    }
  }
  if (Scan(asPoint) || Scan(withoutCommas)) return kDecimalComma;
  return kNotAValue;
}

// The amount of the notation's decimal, or why it is refused.
struct Amount {
  double amount = 0;
  std::string_view refusal;  // empty for an amount
};

Amount ConvertOnce(const Notation& notation) {
  // The significant digits, in up to two pieces.
  std::string_view leading;
  std::string_view trailing;
  if (const std::size_t first = notation.whole.find_first_not_of('0');
      first != std::string_view::npos) {
    leading = notation.whole.substr(first);
    trailing = notation.fraction;
  } else if (const std::size_t firstAfter = notation.fraction.find_first_not_of('0');
             firstAfter != std::string_view::npos) {
    leading = notation.fraction.substr(firstAfter);
  } else {
    return {0, kNotAboveZero};
  }
  const auto count = static_cast<std::int64_t>(leading.size() + trailing.size());
  // The value is the digits times 10^(exponent - fraction digits); `lead` is
  // the power of ten of its first digit.
  const std::int64_t lead =
      notation.exponent - static_cast<std::int64_t>(notation.fraction.size()) + count - 1;
  if (lead > kHighestLead) return {0, kTooLarge};
  if (lead < kLowestLead) return {0, kTooSmall};

  // The digits, a sticky digit, 'e' and an exponent of at most four digits
  // and a sign.
  char decimal[kKeptDigits + 1 + 1 + 5];
  std::size_t kept = leading.copy(decimal, kKeptDigits);
  kept += trailing.copy(decimal + kept, kKeptDigits - kept);
  if (static_cast<std::int64_t>(kept) < count) {
    const bool inLeading = kept < leading.size();
    const std::string_view droppedLeading = inLeading ? leading.substr(kept) : std::string_view();
    const std::string_view droppedTrailing =
        inLeading ? trailing : trailing.substr(kept - leading.size());
    if (droppedLeading.find_first_not_of('0') != std::string_view::npos ||
        droppedTrailing.find_first_not_of('0') != std::string_view::npos) {
      decimal[kept++] = '1';
    }
  }
  char* end = decimal + kept;
  *end++ = 'e';
  end =
      std::to_chars(end, decimal + sizeof decimal, lead + 1 - static_cast<std::int64_t>(kept)).ptr;

  // Within the normal range of doubles, so the conversion cannot fail.
  const double amount =
      NearestDouble(std::string_view(decimal, static_cast<std::size_t>(end - decimal)));
  // The single the amount is used as must hold it.
  const auto single = static_cast<float>(amount);
  if (std::isinf(single)) return {0, kTooLarge};
  if (single == 0) return {0, kTooSmall};
  return {amount, {}};
}

Refusal Refuse(std::string_view reason) { return Refusal{std::string(reason)}; }

}  // namespace

std::variant<Value, Refusal> ReadValue(std::string_view text, bool capacitance) {
  const std::optional<Notation> notation = Scan(text);
  if (!notation) return Refuse(WhyNotAValue(text));

  const bool namesResistance = notation->resistanceLetter || notation->unit == Unit::kOhm;
  if (namesResistance && notation->unit == Unit::kFarad) return Refuse(kNotAValue);
  if (namesResistance && capacitance) return Refuse(kResistanceGiven);
  const bool isCapacitance = notation->unit == Unit::kFarad || capacitance ||
                             (notation->smallMultiplier && notation->unit == Unit::kNone);

  if (notation->negative) return Refuse(kNotAboveZero);
  const Amount amount = ConvertOnce(*notation);
  if (!amount.refusal.empty()) return Refuse(amount.refusal);
  return Value{isCapacitance ? Quantity::kCapacitance : Quantity::kResistance, amount.amount};
}

}  // namespace partseek::find
