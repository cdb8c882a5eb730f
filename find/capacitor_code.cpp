// Capacitor codes: the value in picofarads laid out as a code with its
// tolerance letter, and a code taken apart into its voltage code, value
// code and tolerance letter.
#include "find/capacitor_code.hpp"

#include <algorithm>
#include <cstddef>

#include "find/marking_digits.hpp"
#include "find/marking_tables.hpp"

namespace partseek::find {

namespace {

// Subtracting this from a decimal exponent turns farads into picofarads, and adding it turns them
// back. The digits stay as they are, so no rounding enters in either direction.
constexpr int kPicofaradPower = -12;
// A tolerance that the widths of the letters meet within the rounding of
// the percentage they are worked out from.
constexpr double kToleranceSlack = 1e-9;

// The reasons that begin with a blank are joined after the letters they speak of; the others stand
// alone or have a number added at their end.
constexpr std::string_view kVoltage =
    " is no voltage code (a digit and a letter before the value code, as in 2A474J)";
constexpr std::string_view kNoValue = "no value code, as in 47, 104 or 4R7";
constexpr std::string_view kLength =
    "a capacitor value code has 2 or 3 characters, as in 47, 104 or 4R7; this one has ";
constexpr std::string_view kLetterPlace =
    " stands where only a digit or R can: letters go before the value code (a voltage code) or "
    "after it (a tolerance letter)";
constexpr std::string_view kNoDigit = "no digit other than 0";
constexpr std::string_view kTwoPoints = "more than one R";
constexpr std::string_view kUnknownLetter =
    " is no capacitor tolerance letter (A, B, C, D, F, G below 10 pF; F, G, J, K, M from 10 pF up)";
constexpr std::string_view kPercentBelowTen =
    " is a tolerance from 10 pF up; below 10 pF A, B, C, D, F or G give it in picofarads";
constexpr std::string_view kPicofaradsFromTen =
    " gives a tolerance in picofarads, used only below 10 pF";
constexpr std::string_view kUneven = ", an uneven tolerance, which a reading does not hold";

// The value in picofarads is below 10 pF.
bool BelowTen(const DecimalDigits& picofarads) { return picofarads.Lead() < 1; }

// Each row that fits replaces the one before, so the result is the widest only while the table
// lists its widths from narrow to wide. 4.7 pF at 5 % asks for 0.235 pF: B (0.1) fits and C (0.25)
// does not, so B is kept. None when even the narrowest is too wide.
std::optional<char> ToleranceLetter(const DecimalDigits& picofarads, double tolerancePercent) {
  const bool below = BelowTen(picofarads);
  // The product can land just under a letter's width, and without the slack a tolerance that
  // exactly meets a letter would get the next narrower one.
  const double asked = (below ? ValueOf(picofarads) * tolerancePercent / 100 : tolerancePercent) *
                       (1 + kToleranceSlack);
  std::optional<char> widest;
  for (const CapacitorToleranceLetter& row : kCapacitorToleranceLetters) {
    const std::optional<double> width = below ? row.picofarads : row.percent;
    if (width && *width <= asked) widest = row.letter;
  }
  return widest;
}

std::optional<std::string> ValueCode(const DecimalDigits& picofarads) {
  // Below 10 pF the code has no multiplier digit: R marks the point, within three characters.
  if (BelowTen(picofarads)) return PointCode(picofarads, 3);
  const std::optional<FixedDigits> fixed = FixedDigitsOf(picofarads, 2);
  if (!fixed) return std::nullopt;
  // The code's last digit is the place of the power in the table, not the power itself. 4700 pF is
  // "47" and power 2, found at place 2, which gives 472.
  const auto* digit =
      std::find(kCapacitorMultiplierPowers.begin(), kCapacitorMultiplierPowers.end(), fixed->power);
  if (digit == kCapacitorMultiplierPowers.end()) return std::nullopt;
  return fixed->digits + static_cast<char>('0' + (digit - kCapacitorMultiplierPowers.begin()));
}

// The value code's picofarads, or why it is none.
std::variant<DecimalDigits, std::string> ReadValueCode(std::string_view code) {
  if (code.empty()) return std::string(kNoValue);
  const auto letter =
      std::find_if(code.begin(), code.end(), [](char c) { return IsCodeLetter(c) && c != 'R'; });
  // Checked before the length, so that a misplaced letter is named rather than counted: 104JK
  // loses its K as the tolerance letter, and the J left over is reported here.
  if (letter != code.end()) return std::string(1, *letter) + std::string(kLetterPlace);
  if (std::count(code.begin(), code.end(), 'R') > 1) return std::string(kTwoPoints);
  if (code.size() != 2 && code.size() != 3)
    return std::string(kLength) + std::to_string(code.size());
  std::optional<DecimalDigits> picofarads;
  if (code.find('R') != std::string_view::npos) {
    picofarads = ReadPointCode(code);
  } else if (code.size() == 2) {
    picofarads = Normalised(code, 0);
  } else {
    // The third character is used as an index into the multipliers, so it must be a digit by now:
    // letters have been turned away and R has its own branch. 104 reads as "10" with power 4,
    // which is 100000 pF.
    picofarads = Normalised(code.substr(0, 2), kCapacitorMultiplierPowers[code[2] - '0']);
  }
  // A code such as 000 has no significant digit and so stands for no value.
  if (!picofarads) return std::string(kNoDigit);
  return *std::move(picofarads);
}

// Sets the reading's tolerance from its letter, or says why the letter is
// none for the value.
std::optional<std::string> ApplyTolerance(char letter, const DecimalDigits& picofarads,
                                          MarkingReading& reading) {
  const auto row =
      std::find_if(kCapacitorToleranceLetters.begin(), kCapacitorToleranceLetters.end(),
                   [&](auto& candidate) { return candidate.letter == letter; });
  const std::string name(1, letter);
  if (row == kCapacitorToleranceLetters.end()) return name + std::string(kUnknownLetter);
  // Asked before the unit, so that an uneven letter is refused for what it is, whatever the value.
  if (!row->uneven.empty()) return name + " is " + std::string(row->uneven) + std::string(kUneven);
  // The value decides the unit: F is 1 pF on 4R7 but 1 % on 104. Just one of the reading's two
  // tolerance fields is set.
  if (BelowTen(picofarads)) {
    if (!row->picofarads) return name + std::string(kPercentBelowTen);
    reading.tolerancePicofarads = row->picofarads;
  } else {
    if (!row->percent) return name + std::string(kPicofaradsFromTen);
    reading.tolerancePercent = row->percent;
  }
  return std::nullopt;
}

}  // namespace

// Value code and letter are worked out apart from the same picofarads, and both must exist: a
// value is not given a code without its tolerance. 2.2 nF at 5 % is 2200 pF, "222" and J, so
// "222J".
std::optional<std::string> CapacitorCode(double farads, double tolerancePercent) {
  std::optional<DecimalDigits> picofarads = DigitsOf(farads);
  if (!picofarads) return std::nullopt;
  picofarads->exponent -= kPicofaradPower;
  const std::optional<std::string> value = ValueCode(*picofarads);
  const std::optional<char> letter = ToleranceLetter(*picofarads, tolerancePercent);
  if (!value || !letter) return std::nullopt;
  return *value + *letter;
}

// Takes the code apart from its two ends: a voltage code off the front, a tolerance letter off the
// back, and what remains must be the value code. 2A474J gives 2A, J and 474. The first step that
// fails returns its reason.
std::variant<MarkingDecoded, std::string> DecodeCapacitor(std::string_view text) {
  if (std::optional<std::string> fault = CodeTextFault(text)) return *std::move(fault);
  const std::string code = UpperCase(text);
  // A view into the upper-case copy: the steps below only move its ends, so the copy must outlive
  // it and stay unchanged.
  std::string_view rest = code;

  std::optional<double> volts;
  // R is left out because 4R7 also begins with a digit and a letter, but there the R is the point.
  // A short text such as 1J is taken as a voltage code, not as a value with a tolerance.
  if (rest.size() >= 2 && IsCodeDigit(rest[0]) && IsCodeLetter(rest[1]) && rest[1] != 'R') {
    const auto voltage = std::find_if(kVoltageCodes.begin(), kVoltageCodes.end(),
                                      [&](auto& row) { return row.code == rest.substr(0, 2); });
    if (voltage == kVoltageCodes.end()) return code.substr(0, 2) + std::string(kVoltage);
    volts = voltage->volts;
    rest.remove_prefix(2);
  }
  std::optional<char> letter;
  // A final R stays with the value code, where it is the point.
  if (!rest.empty() && IsCodeLetter(rest.back()) && rest.back() != 'R') {
    letter = rest.back();
    rest.remove_suffix(1);
  }

  // The value is read before the letter is applied, since the letter's meaning depends on whether
  // the value is below 10 pF.
  std::variant<DecimalDigits, std::string> value = ReadValueCode(rest);
  if (auto* why = std::get_if<std::string>(&value)) return std::move(*why);
  DecimalDigits& picofarads = std::get<DecimalDigits>(value);
  MarkingReading reading{};
  reading.value = ValueOf({picofarads.digits, picofarads.exponent + kPicofaradPower});
  reading.voltage = volts;
  if (letter) {
    if (std::optional<std::string> why = ApplyTolerance(*letter, picofarads, reading)) {
      return *std::move(why);
    }
  }
  return MarkingDecoded{MarkingKind::kCapacitor, {reading}};
}

}  // namespace partseek::find
