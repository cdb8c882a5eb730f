// SMD resistor codes: the value's digits laid out as a code, and a code's
// layout told apart by where its letters stand.
#include "find/smd_code.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "find/marking_digits.hpp"
#include "find/marking_tables.hpp"

namespace partseek::find {

namespace {

// Turns a resistance into the characters printed on a chip resistor, and such characters back into
// the resistances they can mean. Both directions work on decimal digits with a power of ten, and
// the EIA-96 tables serve encoding and decoding alike. DecodeSmd settles zero links and wrong
// lengths first, then picks one of three readers by which letters the code has and where they
// stand; a reader returns its readings or the text of a refusal.
constexpr int kMostZeros = 9;

constexpr std::string_view kLength =
    "an SMD code has 3 or 4 characters, or is 0 for a zero-ohm link; this one has ";
constexpr std::string_view kNoDigit = "no digit other than 0: a zero-ohm link is marked 0 or 000";
constexpr std::string_view kTwoPoints = "more than one R";
constexpr std::string_view kEia96Length =
    "an EIA-96 code has 3 characters, two digits and a letter, as in 01C";
constexpr std::string_view kLetterPlace =
    " stands where only a digit can: a letter other than R only ends an EIA-96 code, as in 01C";
constexpr std::string_view kIndex = " is no EIA-96 index: they run from 01 to 96";
constexpr std::string_view kLetter =
    " is no EIA-96 multiplier letter (Z, Y or R, X or S, A, B or H, C, D, E, F, G)";

MarkingDecoded Decoded(MarkingKind kind, std::vector<MarkingReading> readings) {
  return MarkingDecoded{kind, std::move(readings)};
}

MarkingReading ReadingOf(double ohms) {
  MarkingReading reading{};
  reading.value = ohms;
  return reading;
}

// The index of an EIA-96 code's first two digits, or 0 where they are
// none.
int Eia96Index(std::string_view code) {
  // Both characters have to be digits already, which the callers ensure by where the letter
  // stands. 00 and 97 to 99 fall outside the table and give 0.
  const int index = (code[0] - '0') * 10 + (code[1] - '0');
  return index >= 1 && index <= static_cast<int>(kEia96Mantissas.size()) ? index : 0;
}

// The index counts from 1, so callers turn 0 away before the table is read at index - 1. Index 47
// with power -2 is 301 x 10^-2, or 3.01.
double Eia96Value(int index, int power) {
  return ValueOf(*Normalised(std::to_string(kEia96Mantissas[index - 1]), power));
}

// Digits with one R: the value in ohms, and for nnR the EIA-96 reading as
// well where it is another value (01R is 1 ohm either way).
std::variant<MarkingDecoded, std::string> ReadWithPoint(const std::string& code) {
  if (std::count(code.begin(), code.end(), 'R') > 1) return std::string(kTwoPoints);
  const std::optional<DecimalDigits> decimal = ReadPointCode(code);
  if (!decimal) return std::string(kNoDigit);
  std::vector<MarkingReading> readings{ReadingOf(ValueOf(*decimal))};
  if (code.size() == 3 && code[2] == 'R') {
    const int index = Eia96Index(code);
    // Both values come from ValueOf on decimal digits, so equal decimals compare equal: 01R is 100
    // x 10^-2 = 1 either way and keeps one reading.
    if (index != 0 && Eia96Value(index, -2) != readings.front().value) {
      readings.push_back(ReadingOf(Eia96Value(index, -2)));
    }
  }
  return Decoded(MarkingKind::kSmd, std::move(readings));
}

// Significant digits, then the number of zeros.
std::variant<MarkingDecoded, std::string> ReadDigits(const std::string& code) {
  const std::optional<DecimalDigits> decimal =
      Normalised(std::string_view(code).substr(0, code.size() - 1), code.back() - '0');
  if (!decimal) return std::string(kNoDigit);
  return Decoded(MarkingKind::kSmd, {ReadingOf(ValueOf(*decimal))});
}

// Two digits and a letter; every table's meaning of the letter, the common
// table's first.
std::variant<MarkingDecoded, std::string> ReadEia96(const std::string& code) {
  const int index = Eia96Index(code);
  if (index == 0) return code.substr(0, 2) + std::string(kIndex);
  std::vector<MarkingReading> readings;
  // The loop does not stop at the first match, since a letter can have more than one row; the
  // readings keep the table's order.
  for (const Eia96Letter& letter : kEia96Letters) {
    if (letter.letter == code[2]) readings.push_back(ReadingOf(Eia96Value(index, letter.power)));
  }
  if (readings.empty()) return code.substr(2) + std::string(kLetter);
  return Decoded(MarkingKind::kEia96, std::move(readings));
}

}  // namespace

std::optional<std::string> SmdCode(double ohms, double tolerancePercent) {
  if (ohms == 0) return "0";
  const std::optional<DecimalDigits> decimal = DigitsOf(ohms);
  if (!decimal) return std::nullopt;
  const int significant = tolerancePercent >= 2 ? 2 : 3;
  // With a leading digit this low the count of zeros would be negative, as in 47 x 10^-1 for 4.7.
  // The point form takes over, one character longer than the digits because R fills a place.
  if (decimal->Lead() < significant - 1) return PointCode(*decimal, significant + 1);
  const std::optional<FixedDigits> fixed = FixedDigitsOf(*decimal, significant);
  // The count of zeros is printed as one character, and '0' plus 10 would no longer be a digit.
  if (!fixed || fixed->power > kMostZeros) return std::nullopt;
  return fixed->digits + static_cast<char>('0' + fixed->power);
}

std::optional<std::string> Eia96Code(double ohms) {
  const std::optional<DecimalDigits> decimal = DigitsOf(ohms);
  if (!decimal) return std::nullopt;
  const std::optional<FixedDigits> fixed = FixedDigitsOf(*decimal, 3);
  if (!fixed) return std::nullopt;
  const auto mantissa =
      std::find(kEia96Mantissas.begin(), kEia96Mantissas.end(), std::stoi(fixed->digits));
  // Several letters can stand for one power, so only the row marked as the written spelling
  // counts: 75 is 750 x 10^-1, which is written X.
  const auto letter = std::find_if(kEia96Letters.begin(), kEia96Letters.end(), [&](auto& row) {
    return row.power == fixed->power && row.spelling == LetterSpelling::kWritten;
  });
  if (mantissa == kEia96Mantissas.end() || letter == kEia96Letters.end()) return std::nullopt;
  const auto index = mantissa - kEia96Mantissas.begin() + 1;
  return std::string{static_cast<char>('0' + index / 10), static_cast<char>('0' + index % 10),
                     letter->letter};
}

std::variant<MarkingDecoded, std::string> DecodeSmd(std::string_view text) {
  if (std::optional<std::string> fault = CodeTextFault(text)) return *std::move(fault);
  const std::string code = UpperCase(text);
  // Tested ahead of the length, which would refuse a single 0, and ahead of ReadDigits, which
  // finds no significant digit in 000.
  if (code == "0" || code == "000" || code == "0000") {
    return Decoded(MarkingKind::kSmd, {ReadingOf(0)});
  }
  if (code.size() != 3 && code.size() != 4) {
    return std::string(kLength) + std::to_string(code.size());
  }
  // R is looked for first because it can stand anywhere as the point, while another letter is
  // accepted only at the end.
  if (code.find('R') != std::string::npos) {
    const auto other =
        std::find_if(code.begin(), code.end(), [](char c) { return IsCodeLetter(c) && c != 'R'; });
    if (other == code.end()) return ReadWithPoint(code);
    return std::string(1, *other) + std::string(kLetterPlace);
  }
  const auto letter = std::find_if(code.begin(), code.end(), IsCodeLetter);
  if (letter == code.end()) return ReadDigits(code);
  if (letter == code.end() - 1 && code.size() == 3) return ReadEia96(code);
  if (letter == code.end() - 1) return std::string(kEia96Length);
  return std::string(1, *letter) + std::string(kLetterPlace);
}

}  // namespace partseek::find
