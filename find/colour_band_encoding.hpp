// A resistance as the colour bands that mark it, or the reason it cannot
// be marked in as many bands as asked: a value is never rounded or cut to
// fit. The digits are those of the value's decimal, the shortest text that
// reads back to the double, so 4.7 kOhm given as the double nearest 4700
// is the digits 4 and 7 and the power of ten 3.
//
//   ColourBands(4700, 5, {}, 100)     == yellow violet red gold
//   ColourBands(4700, 1, {}, 100)     == yellow violet black brown brown
//   ColourBands(0.47, 1, {}, 100)     == yellow violet black pink brown
//   ColourBands(4.7, 5, {}, 100)      == yellow violet gold gold
//   ColourBands(4700, 20, {}, 100)    == yellow violet red
//   ColourBands(4700, 1, 6, 50)       == yellow violet black brown brown red
//   ColourBands(0, 5, {}, 100)        == black (a zero-ohm link)
//   ColourBands(1020, 5, 4, 100)      refused: 1.02 kohm has 3 significant digits, 4 bands hold 2
//   ColourBands(4700, 3, {}, 100)     refused: no colour stands for a tolerance of +-3 %
//
// Unless `count` asks for 3, 4, 5 or 6 bands, a value of at most two
// significant digits at +-2 % or wider has 4 bands (two digits, the
// multiplier, the tolerance), and any other 5 (three digits); at +-20 % it
// has 3, the tolerance band left out. 6 bands add the temperature
// coefficient `tempcoPpm` after the tolerance. Gold and silver multiply
// below 10 ohm, pink below 1 ohm in 5 bands and below 0.1 ohm in 4. Only
// colours of the IEC 60062:2016 table are written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace partseek::find {

// The band names, lower case, first digit first; or why there are none.
std::variant<std::vector<std::string_view>, std::string> ColourBands(double ohms,
                                                                     double tolerancePercent,
                                                                     std::optional<int> count,
                                                                     double tempcoPpm);

}  // namespace partseek::find
