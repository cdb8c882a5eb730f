// Value notation: one resistance or capacitance as a user types it in a
// shell, or as a parts list or a circuit simulator writes it, read into ohms
// or farads, or refused with the reason.
//
//   ReadValue("4k7", false)     == resistance 4700   ReadValue("4.7 kΩ", false)     == 4700 ohm
//   ReadValue("R47", false)     == resistance 0.47   ReadValue("2M2", false)        == 2.2e6 ohm
//   ReadValue("100n", false)    == capacitance 1e-7  ReadValue("4.7uF", false)      == 4.7e-6 F
//   ReadValue("4700", true)     == capacitance 4700  ReadValue("4.7e3", false)      == 4700 ohm
//   ReadValue("+4k7", false)    == resistance 4700   ReadValue("2r7", false)        == 2.7 ohm
//   ReadValue("47r", false)     == resistance 47     ReadValue("4.7 kOhm", false)   == 4700 ohm
//   ReadValue("1MEG", false)    == resistance 1e6    ReadValue("1megohm", false)    == 1e6 ohm
//   ReadValue("100NF", false)   == capacitance 1e-7  ReadValue("4U7F", false)       == 4.7e-6 F
//   ReadValue("1 Farad", false) == capacitance 1     ReadValue("4.7uFarads", false) == 4.7e-6 F
//   ReadValue("4,7", false)     refused: "use a point for the decimal mark"
//   ReadValue("4R7", true)      refused: "a resistance, but --capacitance was given"
//   ReadValue("-5", false)      refused: "the value must be above zero"
//   ReadValue("0 ohm", false)   refused: "the value must be above zero"
//   ReadValue("100N", false)    refused: "not a value (examples: 4700, 4.7k, 4k7, 100n, 4.7uF)"
//
// A plus sign may stand first; a minus sign is refused. The prefixes are p,
// n, u (or µ, μ), m, k or K, M, G, and MEG, mega in any letter case; P, N
// and U are pico, nano and micro too, but only before a farad unit. M is
// mega and m milli whatever the unit. R or r is the point of the letter
// notation, or the ohm unit at the end. The other units are the ohm signs,
// ohm and ohms, F, f, farad and farads, the words in any letter case.
//
// The amount is the typed decimal's exact value rounded once to a double,
// and its nearest single is finite and above zero. Reading an accepted value
// allocates nothing. The text is bytes: the micro sign and the Greek mu (µ, μ),
// the ohm sign and the Greek capital omega (Ω, Ω) are in UTF-8.
#pragma once

#include <string_view>
#include <variant>

#include "find/find_types.hpp"

namespace partseek::find {

// One value as the user typed it; `capacitance` is true when --capacitance
// was given.
std::variant<Value, Refusal> ReadValue(std::string_view text, bool capacitance);

}  // namespace partseek::find
