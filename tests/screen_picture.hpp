// The one notation of a whole screen for the unit and the end-to-end tests:
// the 25 rows as the redirected output prints them (code page 437 glyphs in
// UTF-8, trailing blanks dropped), and under each row its colours, one
// letter a cell from the legend. A golden is written in that form, "NN|"
// before a row's text and "  :" before its colours, so that each letter
// stands under its cell:
//
//    1|                  VORK - FIND STANDARED RESISTOR or CAPACITOR
//     :W
//    ...
//    5|                   ╔══════════════════════════════════════╗
//     :cccccccccccccccccccYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYc
//    6|                   ║               MAIN MENU              ║
//     :cccccccccccccccccccYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYkkc
//
// A colour row shorter than the screen goes on in its last letter. The
// comparison prints the expected and the actual form of each differing row
// one above the other, with a ^ under each differing column.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace partseek::testing {

// Text colours as the program sets them: foreground 0 to 15, 16 to 31 the
// same blinking, on background 0 to 7. kUnknown stands for a colour no text
// colour gives (a terminal's default, reverse video) or none known (text
// without colours).
struct Colours {
  static constexpr int kUnknown = -1;
  int foreground;
  int background;

  friend bool operator==(const Colours&, const Colours&) = default;
};

struct LegendEntry {
  char letter;
  Colours colours;
  std::string_view name;
};
using Legend = std::span<const LegendEntry>;

// The letters of the colour pairs the program draws with (14 on 9 shows as
// 14 on 1: backgrounds above 7 take the colour below 8).
inline constexpr LegendEntry kProgramColours[] = {
    {'n', {7, 0}, "white on black, the screen before anything is drawn"},
    {'W', {15, 1}, "bright white on blue"},
    {'Y', {14, 1}, "yellow on blue"},
    {'R', {15, 4}, "bright white on red"},
    {'c', {0, 3}, "black on cyan"},
    {'b', {1, 3}, "blue on cyan"},
    {'w', {0, 7}, "black on white"},
    {'k', {0, 0}, "black on black"},
};
inline constexpr Legend kLegend{kProgramColours};

// The glyphs of a UTF-8 text, one a cell. Throws std::invalid_argument on
// bytes that are no UTF-8.
int Cells(std::string_view text);

class ScreenPicture {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kScrollBottom = 24;  // rows 1 to 24 scroll, row 25 stays

  // Every cell a blank in the colours of `letter`.
  explicit ScreenPicture(char letter);
  // A golden in the written form, after an optional first line end. Throws
  // std::invalid_argument, naming the row, for anything not in the form: a
  // row out of order or over 80 glyphs, a blank at the end of a text, a
  // letter outside the legend.
  static ScreenPicture Parse(std::string_view form);
  // The rows as the redirected output writes them, each with its line end;
  // the colours unknown. Throws std::invalid_argument unless there are 25
  // rows of at most 80 glyphs without trailing blanks.
  static ScreenPicture OfText(std::string_view rows);

  // A row's text without its trailing blanks.
  std::string Row(int row) const;
  // `length` cells of a row from `column` on, blanks included.
  std::string Text(int row, int column, int length) const;
  // A row's colour letters, all 80; '?' for colours outside the legend.
  std::string ColourRow(int row, Legend legend = kLegend) const;
  const std::string& Glyph(int row, int column) const { return At(row, column).glyph; }
  Colours ColoursAt(int row, int column) const { return At(row, column).colours; }

  // Sets one cell, for pictures read from a screen model or a terminal.
  void Set(int row, int column, std::string glyph, Colours colours);
  // One row in the written form: its text and its colour letters.
  ScreenPicture& SetRow(int row, std::string_view text, std::string_view colours);
  // The rows of a part of the written form, some rows in increasing order.
  ScreenPicture& SetRows(std::string_view form);
  // A text from (row, column) on, one glyph a cell, in the colours the
  // cells have, as output that keeps the cells' colours writes it.
  ScreenPicture& Write(int row, int column, std::string_view text);
  // The same in the colours of `letter`.
  ScreenPicture& Paint(int row, int column, std::string_view text, char letter);
  // Rows 1 to 24 moved up `times` rows, the blank rows coming in at row 24
  // in the colours of `letter`.
  ScreenPicture& Scroll(int times, char letter);

  // The written form.
  std::string Form(Legend legend = kLegend) const;

 private:
  struct Cell {
    std::string glyph;
    Colours colours;
  };
  Cell& At(int row, int column);
  const Cell& At(int row, int column) const;

  std::array<Cell, kRows * kColumns> cells_;
};

// What of the colours a comparison looks at.
enum class ColourCheck {
  kEveryCell,     // the screen model: a blank keeps the foreground it was written in
  kShownColours,  // a terminal: a blank shows its background alone
  kNone,          // the text alone, as redirected output has no colours
};

// The comparison of a screen with its golden. On failure the message has,
// for each differing row, the expected and the actual text and colour rows
// with a ^ under the differing columns, then the legend.
::testing::AssertionResult SameScreen(const ScreenPicture& expected, const ScreenPicture& actual,
                                      ColourCheck check = ColourCheck::kEveryCell,
                                      Legend legend = kLegend);

}  // namespace partseek::testing
