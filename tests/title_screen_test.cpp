// The title screen as the user sees it while it waits for ENTER, cell by
// cell with colours: everything drawn above row 25 stands one row higher
// than drawn, because the ENTER line's line end scrolls rows 1 to 24; the
// ENTER that ends the reply scrolls them once more.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/screens.hpp"
#include "tests/golden_screen.hpp"
#include "tests/scripted_keyboard.hpp"

namespace partseek {
namespace {

using testing::GoldenScreen;
using testing::RowText;
using testing::ScriptedKeyboard;
using testing::Scrolled;

// The wording of the title bar and of the notice line is this program's
// own; their place and colours are fixed.
constexpr std::string_view kTitleBar =
    "                         PARTSEEK  -  standard values for parts                 ";
constexpr std::string_view kNotice = "  Free software: use, share and improve. ";

constexpr std::string_view kSubtitle = "   FIND STANDARED RESISTOR or CAPACITOR  ";
constexpr std::string_view kDescription[] = {
    "       This program finds the standared  ", " value for any given resistance.  You    ",
    " select to search for 1%, 5%, or 10%     ", " tolerances. This program will also find ",
    " a standared value potentometer for a    ", " given resistance, and a standard        ",
    " capacitor for any capacitance.          ",
};
constexpr std::string_view kPressEnter =
    "                            Press <ENTER> to continue.                          ";

std::string Frame(std::uint8_t left, std::uint8_t right) {
  return static_cast<char>(left) + std::string(41, '\xcd') + static_cast<char>(right);
}

// The finished title screen, then `moreScrolls` further scrolls of rows 1 to
// 24, each bringing in a blank row in 15 on 1.
GoldenScreen TitleScreen(int moreScrolls = 0) {
  GoldenScreen golden(1, 3);
  Scrolled title(golden, moreScrolls);
  title.Paint(1, 1, kTitleBar, 15, 1);

  title.Paint(4, 20, Frame(201, 187), 14, 9)
      .Paint(5, 20, "\xba", 14, 9)
      .Paint(5, 21, kSubtitle, 15, 1)
      .Paint(5, 62, "\xba", 14, 9)
      .Paint(6, 20, "\xba", 14, 9)
      .Paint(6, 21, kNotice, 15, 1)
      .Paint(6, 62, "\xba", 14, 9)
      .Paint(7, 20, Frame(200, 188), 14, 9)
      .Fill(5, 7, 63, 64, ' ', 0, 0)
      .Fill(8, 8, 22, 64, ' ', 0, 0);

  title.Paint(10, 20, Frame(201, 187), 14, 9);
  for (int i = 0; i < 7; ++i) {
    title.Paint(11 + i, 20, "\xba", 14, 9)
        .Paint(11 + i, 21, kDescription[i], 15, 1)
        .Paint(11 + i, 62, "\xba", 14, 9);
  }
  title.Paint(18, 20, Frame(200, 188), 14, 9)
      .Fill(11, 18, 63, 64, ' ', 0, 0)
      .Fill(19, 19, 22, 64, ' ', 0, 0);

  golden.Fill(kScrollBottom - moreScrolls, kScrollBottom, 1, kColumns, ' ', 15, 1);
  golden.Paint(kRows, 1, kPressEnter, 15, 1);
  return golden;
}

// One title screen on the model, with the replies of the script.
struct TitleRun {
  TitleRun() = default;
  TitleRun(const TitleRun&) = delete;
  TitleRun& operator=(const TitleRun&) = delete;

  void Show() {
    Console console{screen, keyboard};
    ShowTitleScreen(console);
  }

  TextScreen screen;
  ScriptedKeyboard keyboard{screen};
};

TEST(TitleScreen, FinishedScreenWhileWaitingForEnter) {
  TitleRun run;
  run.keyboard.Line("");
  run.Show();
  ASSERT_EQ(run.keyboard.waits().size(), 1u);
  TextScreen waiting = run.keyboard.waits()[0];
  TitleScreen().ExpectMatches(waiting);
  EXPECT_TRUE(waiting.cursorVisible());
  EXPECT_EQ(waiting.cursorRow(), 25);
  EXPECT_EQ(waiting.cursorColumn(), 55);
  EXPECT_EQ(waiting.TakeBells(), 0);
}

// Whatever the wording, the bar is 80 blue columns with the title from
// column 26, and the notice fills the inside of the upper box.
TEST(TitleScreen, TitleStartsAtColumn26AndTheNoticeFillsTheUpperBox) {
  TitleRun run;
  run.keyboard.Line("");
  run.Show();
  const TextScreen& waiting = run.keyboard.waits().at(0);
  const std::string bar = RowText(waiting, 1);
  EXPECT_EQ(bar.find_first_not_of(' '), 25u) << bar;
  for (int column = 1; column <= kColumns; ++column) {
    EXPECT_EQ(waiting.cell(1, column).foreground, 15) << column;
    EXPECT_EQ(waiting.cell(1, column).background, 1) << column;
  }
  for (int column = 21; column <= 61; ++column) {
    EXPECT_EQ(waiting.cell(6, column).foreground, 15) << column;
    EXPECT_EQ(waiting.cell(6, column).background, 1) << column;
  }
}

TEST(TitleScreen, ReplyIsEchoedRightAfterTheFullStop) {
  TitleRun run;
  run.keyboard.Type("hello").Press({Key::kEnter});
  run.Show();
  ASSERT_EQ(run.keyboard.waits().size(), 2u);
  const TextScreen& typed = run.keyboard.waits()[1];
  GoldenScreen expected = TitleScreen();
  expected.Paint(kRows, 55, "hello", 15, 1);
  expected.ExpectMatches(typed);
  EXPECT_EQ(typed.cursorRow(), 25);
  EXPECT_EQ(typed.cursorColumn(), 60);
}

TEST(TitleScreen, EnterScrollsOnceMoreAndLeavesBrightWhiteOnBlue) {
  TitleRun run;
  run.keyboard.Line("");
  run.Show();
  TitleScreen(1).ExpectMatches(run.screen);
  EXPECT_EQ(run.screen.cursorRow(), kScrollBottom);
  EXPECT_EQ(run.screen.cursorColumn(), 1);
  EXPECT_FALSE(run.screen.cursorVisible());
  EXPECT_EQ(run.screen.foreground(), 15);
  EXPECT_EQ(run.screen.background(), 1);
}

// The reply is never used: each of these ends the wait after one line.
TEST(TitleScreen, AnyReplyEndsTheWait) {
  for (const char* reply : {"", "6", "m", "M", "abc", "  7  ", "\"1,2\""}) {
    SCOPED_TRACE(reply);
    TitleRun run;
    run.keyboard.Line(reply);
    EXPECT_NO_THROW(run.Show());
    EXPECT_EQ(run.keyboard.waits().size(), 1u);
    EXPECT_TRUE(run.keyboard.finished());
  }
}

// The title screen clears whatever the display held before the program.
TEST(TitleScreen, StepOneRemovesWhatTheDisplayHeld) {
  TitleRun run;
  run.screen.SetColors(12, 4);
  for (int row = 1; row <= kRows; ++row) {
    run.screen.MoveCursor(row, 1);
    run.screen.PrintText(std::string(kColumns, 'x'), false);
  }
  run.keyboard.Line("");
  run.Show();
  TitleScreen().ExpectMatches(run.keyboard.waits().at(0));
}

}  // namespace
}  // namespace partseek
