// How a cell of the model is drawn with the colours a terminal has: its
// colour pair, bold for the bright foregrounds of an eight-colour terminal,
// blink, reverse video where there is no colour at all, and whether its
// glyph shows.
#pragma once

#include <vector>

#include "console/text_screen.hpp"

namespace partseek::host {

enum class Palette {
  kSixteen,        // 16 foregrounds on 8 backgrounds, one pair each
  kEightWithBold,  // 8 colours; bright foregrounds are bold
  kMonochrome,     // no colours: bold and reverse video only
};

// The palette of a terminal with `colors` colours and `pairs` colour pairs.
Palette ChoosePalette(bool hasColors, int colors, int pairs);

// A colour pair to set up: its number and its terminal colour indexes.
struct ColorPair {
  int number;
  int foreground;
  int background;
};

// The pairs LookOf uses for the palette; never pair 0, which is the
// terminal's own default colours.
std::vector<ColorPair> PairsOf(Palette palette);

struct CellLook {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool glyphShown = true;  // false: draw a blank in the pair instead
};

CellLook LookOf(const Cell& cell, Palette palette);

}  // namespace partseek::host
