// The text screen's output rules: colours, the character rule, wrapping,
// line ends and the scroll of rows 1 to 24, the fit rule, the function-key
// line and refused arguments.
#include "console/text_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/run_time_failure.hpp"
#include "tests/failure_number.hpp"
#include "tests/lettered_rows.hpp"
#include "tests/model_picture.hpp"
#include "tests/screen_goldens.hpp"

namespace partseek {
namespace {

using testing::FailureOf;
using testing::FillRows;
using testing::kFunctionKeyRow;
using testing::LetteredRows;
using testing::PictureOf;
using testing::ScreenPicture;
using testing::Shows;

TEST(TextScreen, StartsBlankInWhiteOnBlackWithHiddenCursor) {
  TextScreen screen;
  // The cell's values are character, foreground, background and blink, in that order.
  EXPECT_EQ(screen.cell(1, 1), (Cell{' ', 7, 0, false}));
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 7, 0, false}));
  EXPECT_FALSE(screen.cursorVisible());
  EXPECT_FALSE(screen.functionKeyLineShown());
}

TEST(TextScreen, CellAttributeComesFromCurrentColours) {
  struct Case {
    int foreground, background;
    Cell expected;
  };
  // A foreground of 0 to 31 splits into a colour of 0 to 15 plus blink: 31 gives 15 with blink, 16
  // gives 0 with blink. A background of 0 to 15 keeps its low three bits, so 15 shows as 7 and 8
  // as 0.
  const Case cases[] = {
      {14, 9, {'x', 14, 1, false}},                              // background 9 shows as blue
      {15, 1, {'x', 15, 1, false}}, {16, 0, {'x', 0, 0, true}},  // 16 to 31 blink
      {31, 15, {'x', 15, 7, true}}, {0, 8, {'x', 0, 0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.foreground) + " on " + std::to_string(c.background));
    TextScreen screen;
    screen.SetColors(c.foreground, c.background);
    screen.PrintText("x", false);
    EXPECT_EQ(screen.cell(1, 1), c.expected);
  }
}

// SetColors with one argument replaces the foreground and leaves the background as it was. Colours
// are stored in a cell when it is written, so a later colour change does not repaint it.
TEST(TextScreen, ForegroundAloneKeepsBackgroundAndOldCellsKeepTheirColours) {
  TextScreen screen;
  screen.SetColors(14, 9);
  screen.PrintText("a", false);
  screen.SetColors(15);
  screen.PrintText("b", false);
  EXPECT_EQ(screen.cell(1, 1), (Cell{'a', 14, 1, false}));
  EXPECT_EQ(screen.cell(1, 2), (Cell{'b', 15, 1, false}));
  // The getter returns the background as it was given, 9, although the cells hold the reduced
  // value 1.
  EXPECT_EQ(screen.background(), 9);
}

// FailureOf yields the number of the failure thrown by the call, or 0 when the call goes through.
TEST(TextScreen, RefusedArgumentsAreIllegalFunctionCalls) {
  TextScreen screen;
  EXPECT_EQ(FailureOf([&] { screen.SetColors(32); }), kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { screen.SetColors(-1); }), kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { screen.SetColors(7, 16); }), kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { screen.SetColors(32, 0); }), kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { screen.MoveCursor(0, 1); }), kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { screen.MoveCursor(26, 1); }), kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { screen.MoveCursor(1, 0); }), kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { screen.MoveCursor(1, 81); }), kIllegalFunctionCall);
  // The upper limits are inclusive. Row 25 can be addressed here because the function-key line is
  // off.
  EXPECT_EQ(FailureOf([&] { screen.MoveCursor(25, 80); }), 0);
  EXPECT_EQ(FailureOf([&] { screen.SetColors(31, 15); }), 0);
  // A refused call changes nothing.
  EXPECT_EQ(screen.foreground(), 31);
  EXPECT_EQ(screen.cursorRow(), 25);
}

TEST(TextScreen, ClearScreenBlanksAllRowsInCurrentColoursAndHomesTheCursor) {
  TextScreen screen;
  FillRows(screen);
  screen.SetColors(1, 3);
  screen.ClearScreen();
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // ASSERT ends the test at the first wrong cell, so a broken clear does not report up to 2000
      // failures.
      ASSERT_EQ(screen.cell(row, column), (Cell{' ', 1, 3, false})) << row << "," << column;
    }
  }
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

// Filling the last column does not move to the next row at once. The line end is put off until
// another character needs room, which lets a text fill row 25 completely without scrolling the
// picture.
TEST(TextScreen, EightyCharactersOnRow25WithoutLineEndLeaveWrapPending) {
  TextScreen screen;
  FillRows(screen);
  screen.MoveCursor(25, 1);
  screen.PrintText(std::string(kColumns, 'z'), false);
  EXPECT_TRUE(Shows(screen, LetteredRows().SetRow(25, std::string(kColumns, 'z'), "n")));
  EXPECT_EQ(screen.cursorRow(), 25);
  // Column 81 stands for the wrap-pending state. It is reported by the cursor but cannot be given
  // to MoveCursor.
  EXPECT_EQ(screen.cursorColumn(), 81);
}

TEST(TextScreen, LineEndOnRow25ScrollsRows1To24Only) {
  TextScreen screen;
  FillRows(screen);
  screen.SetColors(15, 1);
  screen.MoveCursor(25, 1);
  screen.PrintText(std::string(kColumns, 'z'), true);
  // The row brought in is blank in the colours in force.
  EXPECT_TRUE(Shows(screen, LetteredRows(1, 'W').SetRow(25, std::string(kColumns, 'z'), "W")));
  // The cursor leaves row 25 for row 24, the bottom of the scrolling area, so further output does
  // not land on row 25 again.
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreen, LineEndScrollsOnRow24ButNotOnRow23) {
  TextScreen screen;
  FillRows(screen);
  screen.MoveCursor(23, 1);
  screen.PrintText("on 23", true);
  EXPECT_TRUE(Shows(screen, LetteredRows().Write(23, 1, "on 23")));
  EXPECT_EQ(screen.cursorRow(), 24);
  screen.PrintText("on 24", true);
  // The second line end scrolls after the text is written: "on 23" moves up to row 22 and "on 24"
  // to row 23, leaving row 24 blank for the cursor.
  EXPECT_TRUE(Shows(screen, LetteredRows(1).Write(22, 1, "on 23").Write(23, 1, "on 24")));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

// The whole text is measured against the columns left, 80 - column + 1, before its first character
// is written. From column 75 there are 6, so the 10 digits start on row 6 and end with the cursor
// in column 11.
TEST(TextScreen, FitRuleMovesATextThatDoesNotFitToTheNextRow) {
  struct Case {
    int column;
    int endRow, endColumn;
    int startRow, startColumn;
  };
  const Case cases[] = {
      {75, 6, 11, 6, 1},   // 10 characters with 6 columns left: next row
      {71, 5, 81, 5, 71},  // fits exactly: wrap pending after column 80
      {1, 5, 11, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    TextScreen screen;
    screen.MoveCursor(5, c.column);
    screen.PrintText("0123456789", false);
    EXPECT_EQ(screen.cell(c.startRow, c.startColumn).character, '0');
    EXPECT_EQ(screen.cursorRow(), c.endRow);
    EXPECT_EQ(screen.cursorColumn(), c.endColumn);
  }
}

// No row can hold 85 characters, and from column 1 a move to the next row would gain nothing. The
// text therefore starts in place: 80 characters fill row 3, the other 5 go to row 4, and the
// cursor stops in column 6.
TEST(TextScreen, TextLongerThanARowFromColumn1RunsOn) {
  TextScreen screen;
  screen.MoveCursor(3, 1);
  screen.PrintText(std::string(85, 'q'), false);
  EXPECT_TRUE(Shows(
      screen, ScreenPicture('n').SetRow(3, std::string(kColumns, 'q'), "n").Write(4, 1, "qqqqq")));
  EXPECT_EQ(screen.cursorColumn(), 6);
}

TEST(TextScreen, AfterAnItemEndingInColumn80TheNextStartsWithALineEnd) {
  TextScreen screen;
  screen.MoveCursor(2, 79);
  screen.PrintText("ab", false);
  // The cursor is in column 81 after "ab", so no column is left and even one character has to go
  // to row 3.
  screen.PrintText("c", false);
  EXPECT_EQ(screen.cell(2, 80).character, 'b');
  EXPECT_EQ(screen.cell(3, 1).character, 'c');
  // An empty text needs no room.
  screen.MoveCursor(4, 80);
  screen.PrintText("d", false);
  // The pending wrap must survive this call; resolving it would put the cursor on row 5.
  screen.PrintText("", false);
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 81);
}

TEST(TextScreen, WrapPendingIsResolvedByTheNextCharacterOrClearedByMoveCursor) {
  TextScreen screen;
  screen.MoveCursor(24, 80);
  screen.WriteChar('a');
  EXPECT_EQ(screen.cursorColumn(), 81);
  screen.WriteChar('b');  // line end on row 24 first: scroll
  // The scroll comes before 'b' is written, so 'a' has already moved from row 24 to row 23.
  EXPECT_EQ(screen.cell(23, 80).character, 'a');
  EXPECT_EQ(screen.cell(24, 1).character, 'b');
  screen.MoveCursor(10, 80);
  screen.WriteChar('c');
  // Moving the cursor drops the pending line end. If it were kept, 'd' would land on row 11
  // instead of in the addressed cell.
  screen.MoveCursor(10, 5);
  screen.WriteChar('d');
  EXPECT_EQ(screen.cell(10, 5).character, 'd');
  EXPECT_EQ(screen.cursorRow(), 10);
}

TEST(TextScreen, ControlCodes) {
  TextScreen screen;
  screen.MoveCursor(3, 5);
  screen.PrintText("\a", false);
  // The bell code is counted and uses no cell, so the cursor stays in column 5.
  EXPECT_EQ(screen.TakeBells(), 1);
  EXPECT_EQ(screen.cell(3, 5).character, ' ');
  EXPECT_EQ(screen.cursorColumn(), 5);

  screen.PrintText("\t", false);  // to column 9
  // Tab stops are at columns 8k + 1. From 5 the next is 9, and from 9, itself a stop, the cursor
  // goes on to 17.
  EXPECT_EQ(screen.cursorColumn(), 9);
  screen.PrintText("\t", false);  // always at least one blank
  EXPECT_EQ(screen.cursorColumn(), 17);
  screen.MoveCursor(3, 80);
  screen.PrintText("\t", false);  // column 81 is the next 8k + 1
  EXPECT_EQ(screen.cursorColumn(), 81);

  screen.MoveCursor(3, 5);
  // Carriage return and line feed each act as a full line end, moving to column 1 of the next row,
  // so the three letters land on rows 3, 4 and 5.
  screen.PrintText("a\rb\nc", false);
  EXPECT_EQ(screen.cell(3, 5).character, 'a');
  EXPECT_EQ(screen.cell(4, 1).character, 'b');
  EXPECT_EQ(screen.cell(5, 1).character, 'c');

  screen.PrintText("\v", false);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);

  screen.MoveCursor(24, 80);
  // At the edge of the screen the cursor codes do nothing: they neither wrap to another row nor
  // scroll.
  for (char c : std::string_view("\x1c\x1f"))
    screen.WriteChar(static_cast<std::uint8_t>(c));  // right, down: edges
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 80);
  screen.MoveCursor(1, 1);
  for (char c : std::string_view("\x1d\x1e"))
    screen.WriteChar(static_cast<std::uint8_t>(c));  // left, up: edges
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
  screen.MoveCursor(5, 5);
  // From (5, 5) the path is right twice to (5, 7), down to (6, 7), up twice to (4, 7) and left to
  // (4, 6), where x is written. The escape \x1d ends before the x because x is not a hex digit.
  screen.PrintText("\x1c\x1c\x1f\x1e\x1e\x1dx", false);
  EXPECT_EQ(screen.cell(4, 6).character, 'x');

  screen.SetColors(2, 4);
  screen.PrintText("\f", false);
  // The form feed has erased the x written just above and recoloured the cell, as ClearScreen
  // would.
  EXPECT_EQ(screen.cell(4, 6), (Cell{' ', 2, 4, false}));
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 2, 4, false}));
  EXPECT_EQ(screen.cursorRow(), 1);
}

TEST(TextScreen, OtherLowCodesAreDrawnAsGlyphs) {
  TextScreen screen;
  // The list form keeps the leading NUL as a character of the text. Backspace and escape are in
  // the list because they draw a glyph here and do not act as controls.
  const std::string glyphs = {'\0', '\x01', '\x06', '\b', '\x0e', '\x1b', '\x7f', '\xea', '\xff'};
  screen.PrintText(glyphs, false);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // The cast compares codes as 0 to 255; where char is signed, \xea and \xff would otherwise be
    // negative.
    EXPECT_EQ(screen.cell(1, static_cast<int>(i) + 1).character,
              static_cast<std::uint8_t>(glyphs[i]));
  }
  EXPECT_EQ(screen.cursorColumn(), static_cast<int>(glyphs.size()) + 1);
}

TEST(TextScreen, PrintNumberWritesTheNumberTextAndOneBlankByTheFitRule) {
  TextScreen screen;
  screen.MoveCursor(14, 45);
  screen.PrintNumber(4.7f);
  // A positive number has a blank in the place of the sign and one blank after it, so 4.7 takes
  // columns 45 to 49.
  EXPECT_EQ(PictureOf(screen).Text(14, 45, 5), " 4.7 ");
  EXPECT_EQ(screen.cursorColumn(), 50);
  screen.MoveCursor(14, 77);
  // The trailing blank counts for the fit. The four visible characters alone would have fitted in
  // columns 77 to 80.
  screen.PrintNumber(-2.5f);  // "-2.5 " needs 5 columns, 4 are left
  EXPECT_EQ(PictureOf(screen).Text(15, 1, 5), "-2.5 ");
}

TEST(TextScreen, FunctionKeyLine) {
  TextScreen screen;
  screen.SetColors(15, 1);
  screen.SetFunctionKeyLine(true);
  EXPECT_EQ(PictureOf(screen).Row(25), kFunctionKeyRow);
  EXPECT_EQ(screen.cell(25, 1), (Cell{'1', 15, 1, false}));
  // While the line is shown, row 25 is closed to the cursor and the last valid row is 24. Hiding
  // the line opens it again.
  EXPECT_EQ(FailureOf([&] { screen.MoveCursor(25, 1); }), kIllegalFunctionCall);
  EXPECT_EQ(FailureOf([&] { screen.MoveCursor(24, 80); }), 0);

  screen.SetColors(0, 3);
  screen.ClearScreen();  // draws the line again
  EXPECT_TRUE(Shows(screen, ScreenPicture('c').SetRow(25, kFunctionKeyRow, "c")));

  screen.SetColors(7, 0);
  screen.SetFunctionKeyLine(false);
  // Hiding the line blanks row 25 in the colours now in force, while rows 1 to 24 keep those of
  // the earlier clear.
  EXPECT_TRUE(Shows(screen, ScreenPicture('c').SetRow(25, "", "n")));
  EXPECT_EQ(FailureOf([&] { screen.MoveCursor(25, 1); }), 0);
}

TEST(TextScreen, ScrollNeverTouchesTheFunctionKeyLine) {
  TextScreen screen;
  screen.SetFunctionKeyLine(true);
  screen.MoveCursor(24, 1);
  screen.PrintText("x", true);
  EXPECT_TRUE(Shows(screen, ScreenPicture('n').Write(23, 1, "x").SetRow(25, kFunctionKeyRow, "n")));
}

TEST(TextScreen, BeepIsABellEventThatLeavesTheScreenAlone) {
  TextScreen screen;
  screen.MoveCursor(7, 7);
  // A new screen counts as fully changed, so the marks must be cleared first for the check after
  // the beeps to mean anything.
  screen.MarkAllUnchanged();
  screen.Beep();
  screen.Beep();
  EXPECT_EQ(screen.TakeBells(), 2);
  // Taking the bells also resets the count, so each beep is handed out once.
  EXPECT_EQ(screen.TakeBells(), 0);
  EXPECT_FALSE(screen.anyChanged());
  EXPECT_EQ(screen.cursorRow(), 7);
  EXPECT_EQ(screen.cursorColumn(), 7);
}

TEST(TextScreen, ChangedCellsAreTheCellsWritten) {
  TextScreen screen;
  EXPECT_TRUE(screen.anyChanged());  // everything is new to the host
  screen.MarkAllUnchanged();
  screen.MoveCursor(3, 4);
  screen.SetColors(2, 5);
  // Moving the cursor or choosing colours marks no cell; marks come from writing cells.
  EXPECT_FALSE(screen.anyChanged());
  screen.PrintText("ab", false);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const bool written = row == 3 && (column == 4 || column == 5);
      ASSERT_EQ(screen.changed(row, column), written) << row << "," << column;
    }
    EXPECT_EQ(screen.rowChanged(row), row == 3) << row;
  }
  screen.MarkAllUnchanged();
  screen.MoveCursor(24, 1);
  screen.LineEnd();  // the scroll moves rows 1 to 24, never row 25
  // This cell was blank and receives the same blank from row 2, yet it is marked. The marks record
  // writes, not a comparison of old and new content.
  EXPECT_TRUE(screen.changed(1, 1));
  EXPECT_TRUE(screen.changed(24, 80));
  EXPECT_FALSE(screen.changed(25, 1));
  EXPECT_TRUE(screen.rowChanged(1));
  EXPECT_TRUE(screen.rowChanged(24));
  EXPECT_FALSE(screen.rowChanged(25));
}

TEST(TextScreen, SetTextModeChangesNothing) {
  TextScreen screen;
  screen.SetColors(14, 9);
  screen.MoveCursor(12, 40);
  screen.PrintText("keep", false);
  screen.MarkAllUnchanged();
  // Colours, cursor and text were all moved away from their starting values first, so a mode call
  // that reset any of them would show up below.
  screen.SetTextMode();
  EXPECT_FALSE(screen.anyChanged());
  EXPECT_EQ(screen.cursorColumn(), 44);
  EXPECT_EQ(screen.foreground(), 14);
  EXPECT_EQ(screen.background(), 9);
}

}  // namespace
}  // namespace partseek
