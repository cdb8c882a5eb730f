// The least byte count the terminal bytes benchmark holds the program to:
// moves only where a run of changed cells starts, colour sequences only
// where the colour changes, glyphs in UTF-8, nothing for unchanged cells.
#include "bench/least_bytes.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace partseek {
namespace {

// Draws on a TextScreen and checks how many bytes LeastBytes says a terminal needs to show it.
// Update compares the screen with the picture from its previous call, counts the difference and
// keeps the new picture, so the order of calls matters and each table row gets a fresh screen and
// counter. The expected sums are written in parts: moves, colour sequences, then glyphs.
TEST(LeastBytesTest, CountsMovesColoursAndGlyphsOfChangedCells) {
  struct Case {
    const char* name;
    std::function<void(TextScreen&)> draw;
    std::size_t bytes;
  } cases[] = {
      {"nothing drawn", [](TextScreen&) {}, 0},
      {"a blank over a blank", [](TextScreen& s) { s.PrintText(" ", false); }, 0},
      {"one glyph where the cursor is", [](TextScreen& s) { s.PrintText("A", false); }, 1},
      {"a run elsewhere: ESC[3;10H and two glyphs",
       [](TextScreen& s) {
         s.MoveCursor(3, 10);
         s.PrintText("AB", false);
       },
       7 + 2},
      {"two runs on one row",
       [](TextScreen& s) {
         s.MoveCursor(3, 10);
         s.PrintText("A", false);
         s.MoveCursor(3, 20);
         s.PrintText("B", false);
       },
       2 * (7 + 1)},
      {"a run over the row end needs no second move: ESC[;80H",
       [](TextScreen& s) {
         s.MoveCursor(1, 80);
         s.PrintText("A", false);
         s.PrintText("B", false);  // wrap pending: B goes to row 2, column 1
       },
       6 + 2},
      {"bright on red: ESC[2H ESC[93;41m",
       [](TextScreen& s) {
         s.MoveCursor(2, 1);
         s.SetColors(14, 1);
         s.PrintText("X", false);
       },
       4 + 8 + 1},
      {"the colour changes back within the run",
       [](TextScreen& s) {
         // Two colours in one run cost two five-byte sequences, but the second glyph follows the
         // first directly, so no move is counted.
         s.SetColors(1);
         s.PrintText("A", false);
         s.SetColors(7);
         s.PrintText("B", false);
       },
       (5 + 1) + (5 + 1)},
      {"blinking: ESC[5m",
       [](TextScreen& s) {
         s.SetColors(7 + 16);
         s.PrintText("A", false);
       },
       4 + 1},
      {"a coloured blank is a change",
       [](TextScreen& s) {
         // The background shows through a blank, so the cell differs though its character does
         // not: five bytes of colour and one for the blank.
         s.SetColors(7, 1);
         s.PrintText(" ", false);
       },
       5 + 1},
      {"a box corner is three bytes of UTF-8", [](TextScreen& s) { s.PrintText("\xC9", false); },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen screen;
    c.draw(screen);
    bench::LeastBytes least;
    EXPECT_EQ(least.Update(screen), c.bytes);
    // The first Update has taken this screen as the last picture, so a second one finds no
    // difference.
    EXPECT_EQ(least.Update(screen), 0u) << "the terminal shows the screen already";
  }
}

// A row of 1 is dropped from the sequence, but its semicolon must stay when a column follows. A
// column of 1 goes together with its semicolon.
TEST(LeastBytesTest, CursorMovesLeaveOutTheOnes) {
  EXPECT_EQ(bench::LeastBytes::CursorMoveBytes(1, 1), 3u);    // ESC[H
  EXPECT_EQ(bench::LeastBytes::CursorMoveBytes(2, 1), 4u);    // ESC[2H
  EXPECT_EQ(bench::LeastBytes::CursorMoveBytes(1, 2), 5u);    // ESC[;2H
  EXPECT_EQ(bench::LeastBytes::CursorMoveBytes(25, 80), 8u);  // ESC[25;80H
}

TEST(LeastBytesTest, OnlyWhatDiffersFromTheLastPictureCounts) {
  TextScreen screen;
  bench::LeastBytes least;
  screen.MoveCursor(5, 1);
  screen.PrintText("ABC", false);
  EXPECT_EQ(least.Update(screen), 4u + 3u);
  // A and B are written again unchanged and cost nothing; D needs ESC[5;3H, six bytes, and its own
  // glyph.
  screen.MoveCursor(5, 1);
  screen.PrintText("ABD", false);  // only the C changes
  EXPECT_EQ(least.Update(screen), 6u + 1u);
}

}  // namespace
}  // namespace partseek
