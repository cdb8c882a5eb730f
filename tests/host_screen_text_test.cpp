// The text form of the screen: glyphs in UTF-8, trailing blanks dropped,
// colours ignored, all 25 rows and the form-feed line after them. Rows are
// read back through the tests' screen notation, which refuses a text with
// trailing blanks or other than 25 rows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/screen_text.hpp"
#include "tests/model_picture.hpp"

namespace partseek::host {
namespace {

using testing::PictureOf;

// Writes the codes at the cell, each one a glyph, keeping the colours.
void WriteAt(TextScreen& screen, int row, int column, std::string_view codes) {
  screen.PlaceCursor(row, column);
  screen.PlainWrite(codes);
}

TEST(ScreenText, RowTexts) {
  struct Case {
    int column;
    std::string_view codes;
    std::string_view text;
  };
  const Case cases[] = {
      {1, "abc", "abc"},
      {1, "abc   ", "abc"},
      {4, "abc", "   abc"},
      {1, "a b", "a b"},
      {80, "x", "                                                                               x"},
      // 0 and 255 show blanks: inside a row as a space, at its end dropped.
      {1, std::string_view("a\0b\377c\377\0", 7), "a b c"},
      {1, "\xc9\xcd\xbb\xba\xc8\xbc", "\u2554\u2550\u2557\u2551\u255a\u255d"},
      {1, " 4.75 K\xea", " 4.75 K\u03a9"},
      // Control codes are their picture glyphs, never controls.
      {1, "\x01\x07\x0a\x0c\x0d\x1b\x7f", "\u263a\u2022\u25d9\u2640\u266a\u2190\u2302"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.codes));
    TextScreen screen;
    WriteAt(screen, 3, c.column, c.codes);
    EXPECT_EQ(PictureOf(screen).Row(3), c.text);
  }
}

TEST(ScreenText, ABlankScreenIsTwentyFiveEmptyLinesAndTheFormFeed) {
  TextScreen screen;
  EXPECT_EQ(ScreenText(screen), std::string(25, '\n') + "\f\n");
}

TEST(ScreenText, ColouredBlanksAreBlanks) {
  TextScreen screen;
  screen.SetColors(15, 1);
  screen.ClearScreen();
  screen.SetColors(0, 7);
  screen.MoveCursor(10, 20);
  screen.PrintText("  ok  ", false);
  EXPECT_EQ(PictureOf(screen).Row(10), std::string(21, ' ') + "ok");
  EXPECT_EQ(PictureOf(screen).Row(11), "");
}

TEST(ScreenText, EveryRowInOrderRowTwentyFiveIncluded) {
  TextScreen screen;
  std::string expected;
  for (int row = 1; row <= kRows; ++row) {
    const std::string label = "row " + std::to_string(row);
    WriteAt(screen, row, row, label);
    expected += std::string(static_cast<std::size_t>(row - 1), ' ') + label + "\n";
  }
  EXPECT_EQ(ScreenText(screen), expected + "\f\n");
}

TEST(ScreenText, AFullRowKeepsAllEightyColumns) {
  TextScreen screen;
  std::string codes(kColumns, '\xcd');
  WriteAt(screen, 1, 1, codes);
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += "\u2550";
  EXPECT_EQ(PictureOf(screen).Row(1), text);
}

}  // namespace
}  // namespace partseek::host
