// The handy unit a resistance or capacitance is shown in: the band a value
// falls in decides the number shown and what follows it. The band limits
// and factors are singles and each product is rounded to a single, so 999
// ohms shows as .9990001 K.
//
//   ResistanceBand(4700)     == {4.7, "K", ohm}    ResistanceBand(470) == {470, "", ohm}
//   ResistanceBand(2.2e6)    == {2.2, "M", ohm}    ResistanceBand(3e7) == {3e7, "", ohm}
//   CapacitanceBand(4.7e-9)  == {4700, pf}         CapacitanceBand(1e-8) == {.01, uf}
#pragma once

#include <string_view>

namespace partseek {

enum class ShownUnit { kOhm, kPicofarad, kMicrofarad, kFarad };

struct ValueBand {
  float number;
  std::string_view prefix;  // "K" or "M" before the ohm sign, or empty
  ShownUnit unit;
};

// Resistances above 999,999 ohms show in M below the end of the M band and
// unscaled from there on.
inline constexpr float kResistorMegaBandEnd = 23100000.0f;
inline constexpr float kPotentiometerMegaBandEnd = 22100000.0f;

ValueBand ResistanceBand(float ohms, float megaBandEnd);
ValueBand CapacitanceBand(float farads);

}  // namespace partseek
