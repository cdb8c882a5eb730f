// Value notation: one resistance or capacitance as a user types it in a
// shell, read into ohms or farads, or refused with the reason.
//
//   ReadValue("4k7", false)    == resistance 4700       ReadValue("4.7 kΩ", false) == 4700 ohm
//   ReadValue("R47", false)    == resistance 0.47       ReadValue("2M2", false)    == 2.2e6 ohm
//   ReadValue("100n", false)   == capacitance 1e-7      ReadValue("4.7uF", false)  == 4.7e-6 F
//   ReadValue("4700", true)    == capacitance 4700      ReadValue("4.7e3", false)  == 4700 ohm
//   ReadValue("4,7", false)    refused: "use a point for the decimal mark"
//   ReadValue("4R7", true)     refused: "a resistance, but --capacitance was given"
//
// The amount is the typed decimal's exact value rounded once to a double,
// and its nearest single is finite and above zero. Reading an accepted value
// allocates nothing. The text is bytes: the micro sign and the Greek mu (µ, μ),
// the ohm sign and the Greek capital omega (Ω, Ω) are in UTF-8.
#pragma once

#include <string_view>
#include <variant>

#include "find/find_types.hpp"

namespace partseek::find {

// One value as the user typed it; `capacitance` is true when --capacitance
// was given.
std::variant<Value, Refusal> ReadValue(std::string_view text, bool capacitance);

}  // namespace partseek::find
