// Tolerance percentages and letters.
#include "find/stock_tolerance.hpp"

#include <array>
#include <optional>

#include "find/decimal_reading.hpp"
#include "find/stock_words.hpp"

namespace partseek::find {

namespace {

// Turns a tolerance word into a percentage of the part's value. ReadTolerance sends a single
// capital letter to LetterPercent, which picks a table by the part's quantity and size, and reads
// other text as a number without its sign and percent mark; both ways end in the same range check.
// The word tests look at spelling alone, so a word can pass one and still give no tolerance.
constexpr std::string_view kPlusMinus = "\xC2\xB1";
// The letters of the three width tables, and Z, which has no width in them.
constexpr std::string_view kTableLetters = "ABCDEFGHJKLMNPWZ";
// Below this a capacitor's letter is a width in picofarads.
constexpr double kLetterSwitch = 10e-12;
constexpr double kPicofarad = 1e-12;

struct Letter {
  char letter;
  double width;  // in percent, or of a small capacitor in picofarads
};

constexpr std::array<Letter, 15> kResistorLetters{{
    {'E', 0.005},
    {'L', 0.01},
    {'P', 0.02},
    {'A', 0.05},
    {'W', 0.05},
    {'B', 0.1},
    {'C', 0.25},
    {'D', 0.5},
    {'F', 1},
    {'G', 2},
    {'H', 3},
    {'J', 5},
    {'K', 10},
    {'M', 20},
    {'N', 30},
}};
constexpr std::array<Letter, 5> kCapacitorLetters{{
    {'F', 1},
    {'G', 2},
    {'J', 5},
    {'K', 10},
    {'M', 20},
}};
constexpr std::array<Letter, 6> kSmallCapacitorLetters{{
    {'A', 0.05},
    {'B', 0.1},
    {'C', 0.25},
    {'D', 0.5},
    {'F', 1},
    {'G', 2},
}};

template <std::size_t n>
std::optional<double> WidthOf(char letter, const std::array<Letter, n>& table) {
  for (const Letter& entry : table) {
    if (entry.letter == letter) return entry.width;
  }
  return std::nullopt;
}

std::optional<double> LetterPercent(char letter, const Value& part) {
  if (part.quantity == Quantity::kResistance) return WidthOf(letter, kResistorLetters);
  if (part.amount >= kLetterSwitch) return WidthOf(letter, kCapacitorLetters);
  const std::optional<double> picofarads = WidthOf(letter, kSmallCapacitorLetters);
  if (!picofarads) return std::nullopt;
  // Both are in farads, so the quotient is a plain ratio: G on 4 pF gives 50, and on 1 pF 200,
  // which ReadTolerance then refuses.
  return *picofarads * kPicofarad / part.amount * 100;
}

// The text without the sign a tolerance may have before it.
std::string_view WithoutSign(std::string_view text) {
  for (const std::string_view sign :
       {kPlusMinus, std::string_view("+-"), std::string_view("+/-")}) {
    if (text.starts_with(sign)) return text.substr(sign.size());
  }
  return text;
}

}  // namespace

bool IsToleranceLetter(std::string_view word) {
  return IsLetterWord(word) && kTableLetters.find(word.front()) != std::string_view::npos;
}

bool IsLetterWord(std::string_view word) {
  return word.size() == 1 && word.front() >= 'A' && word.front() <= 'Z';
}

bool IsPercentageWord(std::string_view word) { return word.ends_with('%'); }

bool IsSignedPercentageWord(std::string_view word) {
  // A shorter text after WithoutSign is the proof that a sign was there.
  return IsPercentageWord(word) && WithoutSign(word).size() < word.size();
}

std::optional<double> ReadTolerance(std::string_view text, const Value& part, bool bareNumber) {
  text = TrimmedBlanks(text);
  std::optional<double> percent;
  if (IsLetterWord(text)) {
    percent = LetterPercent(text.front(), part);
  } else {
    std::string_view number = WithoutSign(text);
    if (number.ends_with('%')) {
      number.remove_suffix(1);
    } else if (!bareNumber) {
      return std::nullopt;
    }
    // Trimmed again because blanks may stand after the sign or before the percent mark, as in "± 1
    // %".
    percent = ReadPlainNumber(TrimmedBlanks(number));
  }
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
  if (!percent || !(*percent >= 0 && *percent < 100)) return std::nullopt;
  // A negative zero is the zero tolerance it stands for.
  return *percent + 0.0;
}

}  // namespace partseek::find
