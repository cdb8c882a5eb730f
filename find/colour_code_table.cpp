// The IEC 60062:2016 colour table and the names of its colours.
#include "find/colour_code_table.hpp"

#include <array>

#include "find/letter_case.hpp"

namespace partseek::find {

namespace {

// The columns follow the fields of BandColour, and {} means the colour has no such meaning, unlike
// the 0 of black, which is a real digit and exponent. No value occurs twice in a column, so a
// lookup by value has one answer at most.
constexpr std::array<BandColour, 14> kColours{{
    {"none", {}, {}, 20, {}, {}},
    {"pink", {}, -3, {}, {}, {}},
    {"silver", {}, -2, 10, {}, {}},
    {"gold", {}, -1, 5, {}, {}},
    {"black", 0, 0, {}, 250, {}},
    {"brown", 1, 1, 1, 100, {}},
    {"red", 2, 2, 2, 50, {}},
    {"orange", 3, 3, 0.05, 15, "older charts read +-3 % or give none"},
    {"yellow", 4, 4, 0.02, 25, "older charts read +-5 % or +-4 %"},
    {"green", 5, 5, 0.5, 20, {}},
    {"blue", 6, 6, 0.25, 10, {}},
    {"violet", 7, 7, 0.1, 5, {}},
    {"grey", 8, 8, 0.01, 1, "older charts read +-0.05 %"},
    {"white", 9, 9, {}, {}, {}},
}};

// The other names of a colour, lower case.
struct OtherName {
  std::string_view word;
  // Must be spelled exactly as in kColours, or Named finds nothing and the word passes for
  // unknown.
  std::string_view colour;
};

constexpr std::array<OtherName, 27> kOtherNames{{
    {"gray", "grey"}, {"purple", "violet"}, {"blk", "black"}, {"bk", "black"},
    {"brn", "brown"}, {"bn", "brown"},      {"rd", "red"},    {"org", "orange"},
    {"og", "orange"}, {"yel", "yellow"},    {"ye", "yellow"}, {"grn", "green"},
    {"gn", "green"},  {"blu", "blue"},      {"bu", "blue"},   {"vio", "violet"},
    {"vt", "violet"}, {"gry", "grey"},      {"gy", "grey"},   {"wht", "white"},
    {"wh", "white"},  {"gld", "gold"},      {"gd", "gold"},   {"slv", "silver"},
    {"sv", "silver"}, {"pnk", "pink"},      {"pk", "pink"},
}};

// Compares letter case too, which suits the names in kOtherNames but not typed words.
const BandColour* Named(std::string_view name) {
  for (const BandColour& colour : kColours) {
    if (colour.name == name) return &colour;
  }
  return nullptr;
}

// Returns the first colour whose field equals the wanted value; an empty field equals none, so
// colours without it are passed over. Doubles are compared exactly: 0.05 finds orange, but a
// computed value a rounding step away finds nothing.
template <typename Field, typename Wanted>
const BandColour* WithField(Field BandColour::*field, Wanted wanted) {
  for (const BandColour& colour : kColours) {
    if (colour.*field == wanted) return &colour;
  }
  return nullptr;
}

}  // namespace

// The table lives as long as the program, so the span and the pointers returned below stay valid.
std::span<const BandColour> BandColours() { return kColours; }

const BandColour* FindColour(std::string_view word) {
  for (const BandColour& colour : kColours) {
    if (IsWordAnyCase(word, colour.name)) return &colour;
  }
  for (const OtherName& other : kOtherNames) {
    if (IsWordAnyCase(word, other.word)) return Named(other.colour);
  }
  return nullptr;
}

const BandColour* DigitColour(int digit) { return WithField(&BandColour::digit, digit); }

// Each exponent from -3 to 9 has a colour.
const BandColour* MultiplierColour(int exponent) {
  return WithField(&BandColour::multiplierExponent, exponent);
}

const BandColour* ToleranceColour(double percent) {
  return WithField(&BandColour::tolerancePercent, percent);
}

const BandColour* TempcoColour(double ppm) { return WithField(&BandColour::tempcoPpm, ppm); }

}  // namespace partseek::find
