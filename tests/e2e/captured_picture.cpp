// Colour indexes are turned back into text colours here, once: the text
// colours are numbered blue-first (1 blue, 4 red) while the terminal's are
// red-first, so 1 and 4, 3 and 6, and their bright forms swap.
#include "tests/e2e/captured_picture.hpp"

#include <array>
#include <stdexcept>

namespace partseek::e2e {
namespace {

using testing::Colours;
using testing::LegendEntry;

constexpr int kUnknown = Colours::kUnknown;

// The text colour of each terminal colour index (the swap undoes itself).
constexpr std::array<int, 16> kTextColour = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The looks of a terminal without colours, as PictureOf gives them.
constexpr LegendEntry kMonochromeLooks[] = {
    {'n', {7, 0}, "plain"},
    {'B', {15, 0}, "bold"},
    {'r', {7, 7}, "reverse video"},
    {'R', {15, 7}, "bold reverse video"},
};

int TextColour(int index, int below) {
  return index >= 0 && index < below ? kTextColour[static_cast<std::size_t>(index)] : kUnknown;
}

Colours ColoursOf(const Cell& cell, ColourDepth depth) {
  const int blink = cell.blink ? 16 : 0;
  if (depth == ColourDepth::kNone) {
    if (cell.foreground != kDefaultColour || cell.background != kDefaultColour) {
      return {kUnknown, kUnknown};
    }
    return {(cell.bold ? 15 : 7) + blink, cell.reverse ? 7 : 0};
  }
  if (cell.reverse) return {kUnknown, kUnknown};
  int foreground = kUnknown;
  if (depth == ColourDepth::kEight) {
    foreground = TextColour(cell.foreground, 8);
    if (foreground != kUnknown && cell.bold) foreground += 8;
  } else if (!cell.bold) {
    foreground = TextColour(cell.foreground, 16);
  }
  return {foreground == kUnknown ? kUnknown : foreground + blink, TextColour(cell.background, 8)};
}

// How text colours look on a terminal without colours.
Colours MonochromeLook(Colours colours) {
  return {(colours.foreground % 16 >= 8 ? 15 : 7) + (colours.foreground >= 16 ? 16 : 0),
          colours.background % 8 != 0 ? 7 : 0};
}

}  // namespace

ScreenPicture PictureOf(const Screen& screen, ColourDepth depth) {
  if (screen.height() != kRows || screen.width() != kColumns) {
    throw std::invalid_argument("a screen of " + std::to_string(screen.width()) + " x " +
                                std::to_string(screen.height()) + ", not 80 x 25");
  }
  ScreenPicture picture('n');
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      picture.Set(row, column, cell.glyph, ColoursOf(cell, depth));
    }
  }
  return picture;
}

std::optional<std::string> ScreenDifferences(const Screen& actual, const ScreenPicture& expected,
                                             ColourDepth depth, ColourCheck check) {
  if (actual.height() != kRows || actual.width() != kColumns) {
    return "the screen is " + std::to_string(actual.width()) + " x " +
           std::to_string(actual.height()) + ", not 80 x 25";
  }
  ScreenPicture wanted = expected;
  testing::Legend legend = testing::kLegend;
  if (depth == ColourDepth::kNone) {
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        wanted.Set(row, column, wanted.Glyph(row, column),
                   MonochromeLook(wanted.ColoursAt(row, column)));
      }
    }
    legend = kMonochromeLooks;
  }
  const ::testing::AssertionResult same =
      testing::SameScreen(wanted, PictureOf(actual, depth), check, legend);
  if (same) return std::nullopt;
  return std::string(same.message());
}

}  // namespace partseek::e2e
