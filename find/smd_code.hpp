// SMD resistor codes both ways: the code a chip resistor of a value is
// printed with, and what a printed code reads as. Values go in and come
// out as the decimals they stand for (NominalValue of a series' single),
// and a code is made only when it shows that decimal exactly: a value no
// code can show is not markable, never rounded to a nearby code.
//
//   SmdCode(4700, 5) == "472"    SmdCode(4700, 1) == "4701"   SmdCode(4.7, 5) == "4R7"
//   SmdCode(0.47, 5) == "R47"    SmdCode(10, 1) == "10R0"     SmdCode(0.005, 1) == "R005"
//   SmdCode(0, 5) == "0"         SmdCode(4750, 5) == none     Eia96Code(10000) == "01C"
//   Eia96Code(75) == "85X"       Eia96Code(4700) == none
//   DecodeSmd("103") == 10 kohm  DecodeSmd("1001") == 1 kohm  DecodeSmd("25E") == 1.78 Mohm
//   DecodeSmd("47R") == 47 ohm, or 3.01 ohm as EIA-96 with R for Y (x0.01)
//   DecodeSmd("01H") == 1 kohm with H for B, or 1 Gohm with H as x10^7
//   DecodeSmd("00Q") refused: "00 is no EIA-96 index: they run from 01 to 96"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "find/marking_reading.hpp"

namespace partseek::find {

// The digit code of a chip resistor: for a tolerance of 2 % and wider three
// characters, two significant digits and the number of zeros (472), for
// tighter ones four, three digits and the number of zeros (4701). Below
// 10 ohm (100 ohm with four characters) R stands for the point and fills
// the same count of characters (4R7, R47; 10R0, 4R70, R005). A zero-ohm
// link is "0". None when the value has more digits than the code holds,
// lies below what its R form shows (0.01 ohm with three characters, 0.001
// with four), or needs more than nine zeros.
std::optional<std::string> SmdCode(double ohms, double tolerancePercent);

// The EIA-96 code of an E96 value from 0.1 ohm (01Z) to 97.6 Mohm (96F):
// its index and the multiplier letter, written Z, Y, X, A, B, C, D, E or
// F, never the other spellings R, S or H. None for any other value.
std::optional<std::string> Eia96Code(double ohms);

// What a printed code reads as, in either letter case: three or four
// digits, digits with R as the point (three or four characters), an
// EIA-96 code (two digits and a letter), or 0, 000 or 0000 for a zero-ohm
// link, which reads as 0 ohm. No code gives a tolerance. A code with two
// readings has both, the likelier first: nnR is a value in ohms with R as
// the point (kind kSmd), then the EIA-96 code with R for Y where that is
// another value (01R is 1 ohm both ways); an EIA-96 code ending in H is
// read with H for B, then with H as 10^7 as one maker's table has it.
// Otherwise the reason it is no code.
std::variant<MarkingDecoded, std::string> DecodeSmd(std::string_view code);

}  // namespace partseek::find
