// The tables SMD resistor and capacitor codes are made and read by: the
// EIA-96 index and its multiplier letters, the multiplier digits and the
// tolerance letters of capacitor codes, and the EIA voltage codes.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace partseek::find {

// EIA-96: index n, from 01 to 96, stands for the n-th E96 mantissa, as
// three digits.
inline constexpr std::array<int, 96> kEia96Mantissas = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976,
};

// Where a multiplier letter comes from. Most makers use one table, Z, Y,
// X, A to F for 10^-3 to 10^5, and print R for Y, S for X and H for B as
// well; another maker's table runs A to H for 10^0 to 10^7, so there G is
// 10^6 and H is 10^7. Both tables agree on every other letter.
enum class LetterSpelling {
  kWritten,     // in both tables: the letter a code is written with
  kVariant,     // the common table's other spelling of a written letter
  kOtherTable,  // only the A to H table has it
};

struct Eia96Letter {
  char letter;
  int power;  // of ten
  LetterSpelling spelling;
};

// The common table's letters before the other one's, so that a letter
// both give (H) is read the common way first.
inline constexpr std::array<Eia96Letter, 14> kEia96Letters = {{
    {'Z', -3, LetterSpelling::kWritten},
    {'Y', -2, LetterSpelling::kWritten},
    {'R', -2, LetterSpelling::kVariant},
    {'X', -1, LetterSpelling::kWritten},
    {'S', -1, LetterSpelling::kVariant},
    {'A', 0, LetterSpelling::kWritten},
    {'B', 1, LetterSpelling::kWritten},
    {'H', 1, LetterSpelling::kVariant},
    {'C', 2, LetterSpelling::kWritten},
    {'D', 3, LetterSpelling::kWritten},
    {'E', 4, LetterSpelling::kWritten},
    {'F', 5, LetterSpelling::kWritten},
    {'G', 6, LetterSpelling::kOtherTable},
    {'H', 7, LetterSpelling::kOtherTable},
}};

// The power of ten each last digit of a three-digit capacitor code
// multiplies the picofarads by: 0 to 6 as themselves, 8 and 9 for 0.01
// and 0.1. Charts leave 7 unused, and one maker's part numbers write 107
// for 100 uF: 7 is read as 10^7, the only meaning it is given.
inline constexpr std::array<int, 10> kCapacitorMultiplierPowers = {0, 1, 2, 3, 4, 5, 6, 7, -2, -1};

// A capacitor's tolerance letter: below 10 pF an absolute figure in
// picofarads, from 10 pF up a percentage. Z and P are uneven, wider above
// than below.
struct CapacitorToleranceLetter {
  char letter;
  std::optional<double> picofarads;  // below 10 pF
  std::optional<double> percent;     // from 10 pF up
  std::string_view uneven;           // the two sides of Z and P, empty for the others
};

// From the narrowest to the widest in each range.
inline constexpr std::array<CapacitorToleranceLetter, 11> kCapacitorToleranceLetters = {{
    {'A', 0.05, std::nullopt, {}},
    {'B', 0.1, std::nullopt, {}},
    {'C', 0.25, std::nullopt, {}},
    {'D', 0.5, std::nullopt, {}},
    {'F', 1, 1, {}},
    {'G', 2, 2, {}},
    {'J', std::nullopt, 5, {}},
    {'K', std::nullopt, 10, {}},
    {'M', std::nullopt, 20, {}},
    {'Z', std::nullopt, std::nullopt, "+80 % / -20 %"},
    {'P', std::nullopt, std::nullopt, "+100 % / -0 %"},
}};

// An EIA voltage code: the power of ten, then a letter for the mantissa,
// as in 1H for 5.0 x 10 = 50 V. The codes charts commonly list; the few
// that a single chart adds are read as unknown.
struct VoltageCode {
  std::string_view code;
  double volts;
};

inline constexpr std::array<VoltageCode, 25> kVoltageCodes = {{
    {"0E", 2.5}, {"0G", 4},   {"0L", 5.5}, {"0J", 6.3},  {"1A", 10},  {"1C", 16},  {"1D", 20},
    {"1E", 25},  {"1V", 35},  {"1G", 40},  {"1H", 50},   {"1J", 63},  {"1K", 80},  {"2A", 100},
    {"2B", 125}, {"2C", 160}, {"2D", 200}, {"2E", 250},  {"2F", 315}, {"2V", 350}, {"2G", 400},
    {"2W", 450}, {"2H", 500}, {"2J", 630}, {"3A", 1000},
}};

}  // namespace partseek::find
