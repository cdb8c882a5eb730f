// The capture parser on output in the form tmux writes it: the graphic
// state of each cell, state carried across rows, line-drawing shifts,
// glyphs of several bytes, and output it must refuse.
#include "tests/e2e/screen_capture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace partseek::e2e {
namespace {

Screen Parse(std::string_view raw, int width, int height, Cursor cursor = {}) {
  return ParseCapture(raw, width, height, cursor);
}

// Each case is a screen of one cell, compared whole, so an attribute wrongly left on fails as well
// as one not set.
TEST(ScreenCapture, GraphicStateOfTheCellAfterEachSequence) {
  struct Case {
    const char* raw;
    Cell expected;
  };
  // The expected values are glyph, foreground, background, bold, blink and reverse. In the last
  // case 4:3 must count as 4, which changes nothing, and 32 still gives colour 2.
  const Case cases[] = {
      {"x", {"x", kDefaultColour, kDefaultColour, false, false, false}},
      {"\x1b[1m\x1b[33m\x1b[44mx", {"x", 3, 4, true, false, false}},
      {"\x1b[1;33;44mx", {"x", 3, 4, true, false, false}},
      {"\x1b[38;5;11m\x1b[48;5;4mx", {"x", 11, 4, false, false, false}},
      {"\x1b[38;5;200mx", {"x", 200, kDefaultColour, false, false, false}},
      {"\x1b[93mx", {"x", 11, kDefaultColour, false, false, false}},
      {"\x1b[90m\x1b[107mx", {"x", 8, 15, false, false, false}},
      {"\x1b[97;100mx", {"x", 15, 8, false, false, false}},
      {"\x1b[5mx", {"x", kDefaultColour, kDefaultColour, false, true, false}},
      {"\x1b[5;1;31m\x1b[25mx", {"x", 1, kDefaultColour, true, false, false}},
      {"\x1b[1;31m\x1b[22mx", {"x", 1, kDefaultColour, false, false, false}},
      {"\x1b[31;42m\x1b[39mx", {"x", kDefaultColour, 2, false, false, false}},
      {"\x1b[31;42m\x1b[49mx", {"x", 1, kDefaultColour, false, false, false}},
      {"\x1b[1;5;7;31;42m\x1b[0mx", {"x", kDefaultColour, kDefaultColour, false, false, false}},
      {"\x1b[1;31m\x1b[mx", {"x", kDefaultColour, kDefaultColour, false, false, false}},
      {"\x1b[7mx", {"x", kDefaultColour, kDefaultColour, false, false, true}},
      {"\x1b[7m\x1b[27mx", {"x", kDefaultColour, kDefaultColour, false, false, false}},
      {"\x1b[4:3;32mx", {"x", 2, kDefaultColour, false, false, false}},
  };
  for (const Case& c : cases) {
    // Names the failing case, with its escape bytes printed in readable form.
    SCOPED_TRACE(testing::PrintToString(std::string(c.raw)));
    const Screen screen = Parse(c.raw, 1, 1);
    EXPECT_EQ(screen.At(1, 1), c.expected);
  }
}

TEST(ScreenCapture, StateCarriesAcrossRows) {
  // 46 gives background 6, which "b" inherits over the line end. The 49 comes after "b", so it
  // shows only in the third row.
  const Screen screen = Parse("\x1b[46ma\nb\x1b[49m\nc\n", 1, 3);
  EXPECT_EQ(screen.At(1, 1).background, 6);
  EXPECT_EQ(screen.At(2, 1).background, 6);
  EXPECT_EQ(screen.At(3, 1).background, kDefaultColour);
}

TEST(ScreenCapture, RowsAndGlyphsOfSeveralBytes) {
  // Width is counted in cells, not bytes: each row is 3 wide, though its box glyphs take three
  // bytes and the omega two.
  const Screen screen = Parse("\u2554\u2550\u2557\n\u2551\u03a9\u2551\n", 3, 2);
  EXPECT_EQ(screen.Row(1), "\u2554\u2550\u2557");
  EXPECT_EQ(screen.Row(2), "\u2551\u03a9\u2551");
  EXPECT_EQ(screen.At(2, 2).glyph, "\u03a9");
  EXPECT_EQ(screen.Text(2, 2, 2), "\u03a9\u2551");
}

TEST(ScreenCapture, LineDrawingShiftMapsToBoxGlyphs) {
  // The letters between the two shift bytes become box glyphs; the "q" after the second one stays
  // a letter.
  const Screen screen = Parse("\x0elqkx\x0fq\n", 5, 1);
  EXPECT_EQ(screen.Row(1), "\u250c\u2500\u2510\u2502q");
}

TEST(ScreenCapture, ShortRowsAreBlankToTheRightAndALastRowNeedsNoLineEnd) {
  // The middle row is empty and the last has no line end, so all three rows depend on padding.
  const Screen screen = Parse("ab\n\ncd", 3, 3);
  EXPECT_EQ(screen.Row(1), "ab ");
  EXPECT_EQ(screen.Row(2), "   ");
  EXPECT_EQ(screen.Row(3), "cd ");
  EXPECT_EQ(screen.At(1, 3), Cell{});
}

TEST(ScreenCapture, RefusesOutputItCannotPlace) {
  // For a screen of 3 by 2. "abcd" fails at its fourth glyph, while "ab" is narrow enough but
  // leaves the second row missing.
  const char* const refused[] = {
      "abcd\n",           // wider than the screen
      "ab\n",             // too few rows
      "\x1b[2Jab\ncd\n",  // not a graphic rendition
      "\x1b]0;t\x07\n",   // not a control sequence
      "\x1b[3?1mab\n",    // malformed parameter
      "\x1b[38;5mab\n",   // extended colour without its index
      "\xff\nab\n",       // not UTF-8
  };
  for (const char* raw : refused) {
    SCOPED_TRACE(testing::PrintToString(std::string(raw)));
    // The exact type matters: the std::invalid_argument of the Screen constructor is not a
    // std::runtime_error, so a bad cell count found only there would fail the test.
    EXPECT_THROW(Parse(raw, 3, 2), std::runtime_error);
  }
}

TEST(ScreenCapture, WindowTakesItsCellsAndMovesTheCursor) {
  const Screen screen = Parse("abcd\nefgh\nijkl\n", 4, 3, Cursor{3, 4, true});
  // The window covers rows 2 to 3 and columns 2 to 4. The cursor moves up and left by one, from
  // (3, 4) to (2, 3).
  const Screen window = screen.Window(2, 2, 2, 3);
  EXPECT_EQ(window.width(), 3);
  EXPECT_EQ(window.height(), 2);
  EXPECT_EQ(window.Row(1), "fgh");
  EXPECT_EQ(window.Row(2), "jkl");
  EXPECT_EQ(window.cursor(), (Cursor{2, 3, true}));
  // Row 3 exists in the full screen but not in the window, which checks against its own size. The
  // next window would need row 4 of a screen with three.
  EXPECT_THROW(window.At(3, 1), std::out_of_range);
  EXPECT_THROW(screen.Window(2, 2, 3, 3), std::out_of_range);
}

}  // namespace
}  // namespace partseek::e2e
