// The picture a screen of the program should show, in the program's own
// terms (code page 437 characters, text colour numbers 0 to 31 on 0 to 15),
// and its comparison with what the terminal shows.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "tests/e2e/screen_capture.hpp"

namespace partseek::e2e {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// Foreground on background, as the program sets them.
struct Colours {
  int foreground;
  int background;
};

// How the terminal shows the sixteen text colours: with sixteen or more
// colours each has its own index; with eight, the bright ones are the base
// colour in bold.
enum class ColourDepth { kSixteen, kEight };

// The UTF-8 glyph of a code page 437 character. Throws std::invalid_argument
// for a character the tests have no glyph for.
std::string Cp437Glyph(unsigned char code);
// Each character of a code page 437 text as its glyph.
std::string Cp437Text(std::string_view text);

class ExpectedScreen {
 public:
  struct Cell {
    unsigned char character = ' ';
    Colours colours{7, 0};
  };

  // 25 rows of blanks in `colours`.
  explicit ExpectedScreen(Colours colours);

  // Puts a code page 437 text from (row, column) on, on one row.
  void Put(int row, int column, std::string_view text, Colours colours);
  // Puts the text keeping each cell's colours, as typed text over a panel.
  void PutKeepingColours(int row, int column, std::string_view text);
  // Fills a rectangle of blanks.
  void Fill(int row, int column, int height, int width, Colours colours);

  const Cell& At(int row, int column) const;
  // The glyphs of a row.
  std::string Row(int row) const;

 private:
  Cell& CellAt(int row, int column);
  std::array<Cell, kRows * kColumns> cells_;
};

// True when every row's glyphs match. The cheap check to wait on before
// the full comparison.
bool ShowsTexts(const Screen& actual, const ExpectedScreen& expected);

// Every cell of the 25 x 80 `actual` against `expected`: glyph and colours
// of each character, background of each blank (a blank has no visible
// foreground). Returns the differing cells, or nothing when all match.
std::optional<std::string> ScreenDifferences(const Screen& actual, const ExpectedScreen& expected,
                                             ColourDepth depth = ColourDepth::kSixteen);

// The same as an assertion, with the whole screen on failure.
::testing::AssertionResult ShowsScreen(const Screen& actual, const ExpectedScreen& expected,
                                       ColourDepth depth = ColourDepth::kSixteen);

}  // namespace partseek::e2e
