// Whether a value's digits are those of an IEC 60063 series from E3 to
// E192, whatever its power of ten. E3, E6 and E12 are subsets of E24, and
// E48 and E96 of E192 (every fourth and every second value), so the two
// tables here hold all seven series.
//
//   IsIecSeriesMantissa(470) (4.7: E3 to E24, and E192)
//   IsIecSeriesMantissa(402) (4.02: E48 to E192)
//   IsIecSeriesMantissa(430) (4.3: E24)      not IsIecSeriesMantissa(170)
#pragma once

namespace partseek::find {

// `mantissa` is the value's first three significant digits, 100 to 999,
// and the value has no further digit.
bool IsIecSeriesMantissa(int mantissa);

}  // namespace partseek::find
