// Capacitor codes both ways: the picofarad code and tolerance letter a
// capacitor of a value is printed with, and what a printed code reads as,
// with the EIA voltage code that may stand before it. Values are the
// decimals they stand for, and a code is made only when it shows that
// decimal exactly.
//
//   CapacitorCode(100e-9, 10) == "104K"   CapacitorCode(4.7e-12, 5) == "4R7B"
//   CapacitorCode(10e-12, 5) == "100J"    CapacitorCode(0.5e-12, 10) == "R50A"
//   CapacitorCode(4.75e-9, 5) == none     CapacitorCode(100e-12, 0.5) == none
//   DecodeCapacitor("104") == 100 nF      DecodeCapacitor("479") == 4.7 pF
//   DecodeCapacitor("2A474J") == 470 nF +-5 %, 100 V
//   DecodeCapacitor("1R0C") == 1 pF +-0.25 pF
//   DecodeCapacitor("104Q") refused: "Q is no capacitor tolerance letter (...)"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "find/marking_reading.hpp"

namespace partseek::find {

// The value code, then the tolerance letter. From 10 pF up the code is
// three digits, two significant and the number of zeros in picofarads
// (104 = 100 nF, 100 = 10 pF), up to 990 uF (997). Below 10 pF it is
// written with R as the point, as chip capacitors are (4R7, 1R0, R50),
// though the reader also takes the 8 and 9 multipliers (479). The letter is
// the widest tolerance no wider than the one asked: from 10 pF up F, G, J,
// K or M for 1, 2, 5, 10 or 20 %; below 10 pF the tolerance in picofarads
// (the value times the percentage) given by A, B, C, D, F or G for 0.05,
// 0.1, 0.25, 0.5, 1 or 2 pF. None when the value has more digits than the
// code holds, lies outside 0.01 pF to 990 uF, or no letter is that narrow.
std::optional<std::string> CapacitorCode(double farads, double tolerancePercent);

// What a printed code reads as, in either letter case: an optional
// voltage code (2A), the value code (two digits, three digits, or digits
// with R as the point in picofarads), and an optional tolerance letter.
// A capacitor code has one reading. Otherwise the reason it is no code: an
// unknown letter, a tolerance letter of the other range (J below 10 pF, A
// to D from 10 pF up) or an uneven one (Z, P), which a reading cannot
// hold.
std::variant<MarkingDecoded, std::string> DecodeCapacitor(std::string_view code);

}  // namespace partseek::find
