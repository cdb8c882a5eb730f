// Values as an engineer writes them: the decimal itself, with an SI prefix
// chosen so that the number is at least 1 and below 1000, and the unit.
// The decade just below one ohm or one farad keeps the bare unit with a
// leading zero, as parts of it are marked (0.47 Ω, 0.1 F), and so does a
// value below the smallest prefix (0.1 pF). Only the digits the decimal
// has are written: no trailing zeros, no point without a fraction.
//
//   ValueText(680000, kResistance, true) == "680 kΩ"   ValueText(0.47, kResistance, true) == "0.47
//   Ω" ValueText(1e-7, kCapacitance, true) == "100 nF"    ValueText(2.2e-6, kCapacitance, false) ==
//   "2.2 uF" ValueText(1e-13, kCapacitance, true) == "0.1 pF"   ValueText(1e12, kResistance, false)
//   == "1 Tohm" ValueText(31415.5912, kResistance, true, 7) == "31.41559 kΩ"
#pragma once

#include <string>

#include "find/find_types.hpp"

namespace partseek::find {

// Ohms take m, k, M, G and T, farads p, n, µ and m. A value so far beyond
// them that the number would need more than three zeros after the point,
// or more than six digits before it, is written with an exponent in the
// bare unit instead: "1.4e-45 F". `significant`: the digits kept, rounded
// to nearest; 0 keeps the shortest decimal that reads back to `value`.
// Outside UTF-8 the ohm sign is "ohm" and the micro sign "u".
std::string ValueText(double value, Quantity quantity, bool utf8, int significant = 0);

// A series value or a request, held in a single: the decimal it stands
// for, the shortest that reads back to it.
std::string SingleText(float value, Quantity quantity, bool utf8);

}  // namespace partseek::find
