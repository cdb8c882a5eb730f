// Cell colours on the terminal.
//
// An eight-colour terminal has 64 pairs, pair 0 among them, one short of the
// 64 combinations of 8 foregrounds on 8 backgrounds that bold brightens.
// Text in its own background colour shows no glyph, so it is drawn as a blank
// on its background with another foreground. Bright white on white is bold
// white on white there, barely visible where the terminal has the pair at
// all; it is the one combination left without a pair and drawn the same way.
#include "host/cell_look.hpp"

namespace partseek::host {

namespace {

constexpr int kBaseColors = 8;
constexpr int kSixteenPairs = 16 * kBaseColors;

// The model's colour numbers in the terminal's order: the model counts blue,
// green, red as bits 0, 1, 2; the terminal counts red, green, blue.
constexpr int kTerminalColor[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

int PairNumber(int foreground, int background) { return 1 + foreground * kBaseColors + background; }

}  // namespace

Palette ChoosePalette(bool hasColors, int colors, int pairs) {
  if (!hasColors) return Palette::kMonochrome;
  if (colors >= 16 && pairs > kSixteenPairs) return Palette::kSixteen;
  if (colors >= kBaseColors && pairs >= kBaseColors * kBaseColors) return Palette::kEightWithBold;
  return Palette::kMonochrome;
}

std::vector<ColorPair> PairsOf(Palette palette) {
  std::vector<ColorPair> pairs;
  const int foregrounds = palette == Palette::kSixteen         ? 16
                          : palette == Palette::kEightWithBold ? kBaseColors
                                                               : 0;
  for (int foreground = 0; foreground < foregrounds; ++foreground) {
    for (int background = 0; background < kBaseColors; ++background) {
      if (palette == Palette::kEightWithBold && foreground == 7 && background == 7) continue;
      pairs.push_back({PairNumber(foreground, background), kTerminalColor[foreground],
                       kTerminalColor[background]});
    }
  }
  return pairs;
}

CellLook LookOf(const Cell& cell, Palette palette) {
  CellLook look;
  look.blink = cell.blink;
  const int background = cell.background % kBaseColors;
  if (palette == Palette::kSixteen) {
    look.pair = PairNumber(cell.foreground % 16, background);
    return look;
  }
  const int foreground = cell.foreground % kBaseColors;
  look.bold = cell.foreground >= kBaseColors;
  if (foreground == background &&
      (!look.bold || (palette == Palette::kEightWithBold && background == 7))) {
    look.glyphShown = false;
    look.bold = false;
    look.blink = false;
  }
  if (palette == Palette::kMonochrome) {
    look.reverse = background != 0;
    return look;
  }
  const int shownForeground = look.glyphShown ? foreground : (background == 7 ? 0 : 7);
  look.pair = PairNumber(shownForeground, background);
  return look;
}

}  // namespace partseek::host
