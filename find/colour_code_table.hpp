// The resistor colour code as IEC 60062:2016 assigns it, held as data:
// each colour's digit, multiplier, tolerance and temperature coefficient,
// where it has one, and the names a band may be written with. Both the
// encoder and the reader of colour bands look colours up here and do no
// arithmetic on them, so that gold stays a multiplier and never a digit.
//
//   FindColour("Gray")   is grey: digit 8, x10^8, +-0.01 %, 1 ppm/K
//   FindColour("VIO")    is violet     FindColour("gd") is gold
//   FindColour("none")   is no band: +-20 % only
//   ToleranceColour(5)   is gold       TempcoColour(15) is orange
//   MultiplierColour(-3) is pink       DigitColour(0)   is black
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace partseek::find {

struct BandColour {
  std::string_view name;  // lower case, as IEC spells it: "grey", "violet"
  std::optional<int> digit;
  std::optional<int> multiplierExponent;  // the band multiplies by 10 to this
  std::optional<double> tolerancePercent;
  std::optional<double> tempcoPpm;  // ppm/K
  // Grey, orange and yellow as tolerances meant something else before the
  // 2016 edition: what older charts read, e.g. "older charts read +-0.05 %".
  std::optional<std::string_view> olderTolerance;
};

// Every colour, "none" (no band) first, then pink, silver, gold and black
// to white.
std::span<const BandColour> BandColours();

// The colour a word names: its IEC name in any letter case, gray for grey,
// purple for violet, or its common three- or two-letter abbreviation (BLK
// or BK, BRN or BN, RED or RD, ORG or OG, YEL or YE, GRN or GN, BLU or BU,
// VIO or VT, GRY or GY, WHT or WH, GLD or GD, SLV or SV, PNK or PK);
// nullptr for any other word.
const BandColour* FindColour(std::string_view word);

// The colour that has the digit, multiplier, tolerance or temperature
// coefficient; nullptr where no colour has it. ToleranceColour(20) is
// "none": that tolerance is the band left out.
const BandColour* DigitColour(int digit);
const BandColour* MultiplierColour(int exponent);
const BandColour* ToleranceColour(double percent);
const BandColour* TempcoColour(double ppm);

// How many of a marking's bands are digits: two of 3 and 4 bands, three of
// 5 and 6. The multiplier follows them, then the tolerance and the
// temperature coefficient.
constexpr int DigitBandsOf(int bands) { return bands <= 4 ? 2 : 3; }

}  // namespace partseek::find
