// A part's tolerance as a stock list writes it, in percent: a percentage
// (1%, ±1%, +-1%, +/-1%) or a tolerance letter. The letters mean
// percentages on resistors (E 0.005, L 0.01, P 0.02, A and W 0.05, B 0.1,
// C 0.25, D 0.5, F 1, G 2, H 3, J 5, K 10, M 20, N 30) and on capacitors
// from 10 pF up (F 1, G 2, J 5, K 10, M 20); below 10 pF a capacitor's
// letter is a width in picofarads (A 0.05, B 0.1, C 0.25, D 0.5, F 1, G 2),
// given as the percentage it is of the part's value. The asymmetric
// letters (Z, and P on a capacitor) give no tolerance, nor do the others.
//
//   ReadTolerance("±1%", 4700 ohm, false)  == 1
//   ReadTolerance("K", 100 nF, false)      == 10
//   ReadTolerance("C", 5 pF, false)        == 5     (0.25 pF of 5 pF)
//   ReadTolerance("5", 4700 ohm, true)     == 5     (a Tolerance cell)
//   ReadTolerance("Z", 100 nF, false)      gives none
//   ReadTolerance("100%", 4700 ohm, false) gives none: below 100 % only
#pragma once

#include <optional>
#include <string_view>

#include "find/find_types.hpp"

namespace partseek::find {

// Whether the word is a letter of the tables above, for any part: such a
// word after a value is a tolerance, never the value's unit or prefix.
bool IsToleranceLetter(std::string_view word);

// Whether the word stands where a tolerance letter does: one upper-case
// letter, of the tables or not.
bool IsLetterWord(std::string_view word);

// Whether the word is written as a percentage: it ends with a percent sign.
bool IsPercentageWord(std::string_view word);

// Whether the word is a percentage with a sign before it (±1%), the way a
// distributor's description gives a tolerance.
bool IsSignedPercentageWord(std::string_view word);

// The tolerance in percent the text gives the part: a letter word or a
// percentage, which `bareNumber` lets leave out its percent sign. Nothing
// when the text gives none, or one not at least 0 and below 100 %.
std::optional<double> ReadTolerance(std::string_view text, const Value& part, bool bareNumber);

}  // namespace partseek::find
