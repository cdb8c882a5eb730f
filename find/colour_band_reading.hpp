// Colour bands, as a user types the colours of a resistor, read into the
// resistance, tolerance and temperature coefficient they mark, by the IEC
// 60062:2016 table, or refused with what is wrong.
//
//   DecodeBands("yellow violet red gold")        4.7 kohm +-5 %
//   DecodeBands("Yel-Vio-Blk-Pnk-Brn")           0.47 ohm +-1 %
//   DecodeBands("gold, red, violet, yellow")     4.7 kohm +-5 %, reversed
//   DecodeBands("brown black red")               1 kohm +-20 %, or 200 ohm +-20 % reversed
//   DecodeBands("brown black black brown brown") 1 kohm +-1 %, or 110 ohm +-1 % reversed
//   DecodeBands("red red brown brown")           1.1 kohm +-2 % reversed, or 220 ohm +-1 %
//   DecodeBands("brown black black brown grey")  1 kohm +-0.01 % (older charts read
//                                                +-0.05 %), or 810 ohm +-1 % reversed
//   DecodeBands("brown violet black brown brown") 1.1 Gohm +-1 % reversed, or 1.7 kohm +-1 %
//   DecodeBands("black")                         0 ohm, a zero-ohm link
//   DecodeBands("brown blak red gold")           refused: unknown colour "blak" (band 2)
//   DecodeBands("brown gold red gold")           refused: gold (band 2) is no digit
//
// The colours are separated by blanks, commas or hyphens and named as
// FindColour knows them. A marking is 1 black band (a zero-ohm link), or 3
// to 6: two digits and the multiplier, with no tolerance band (+-20 %);
// two digits, the multiplier and the tolerance, where "none" may stand for
// the tolerance band left out; three digits, the multiplier and the
// tolerance; and those with the temperature coefficient after them.
//
// The bands are read from both ends. Where only one way gives a value, as
// where one end band cannot be the first digit (gold, silver, pink, none,
// black), that is the reading. Where both do, both are answered, the
// likelier first: a value in an IEC 60063 series (E3 to E192) before one
// in none, then a tolerance that suits the band count (+-2 % and wider on
// 3 and 4 bands, +-2 % and tighter on 5 and 6), else the bands as typed.
// A tolerance of grey, orange or yellow, whose meaning changed in 2016,
// carries the older meaning.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "find/marking_reading.hpp"

namespace partseek::find {

std::variant<MarkingDecoded, std::string> DecodeBands(std::string_view text);

// Whether a code is meant as colour bands: more than one word, or a
// colour's name; anything else is a chip's printed code (472, 4R7, 01C).
bool IsBandText(std::string_view text);

}  // namespace partseek::find
