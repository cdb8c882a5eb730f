// The title screen as the user sees it while it waits for ENTER, cell by
// cell with colours: everything drawn above row 25 stands one row higher
// than drawn, because the ENTER line's line end scrolls rows 1 to 24; the
// ENTER that ends the reply scrolls them once more.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/screens.hpp"
#include "tests/model_picture.hpp"
#include "tests/screen_goldens.hpp"
#include "tests/scripted_keyboard.hpp"

namespace partseek {
namespace {

using testing::PictureOf;
using testing::ScreenPicture;
using testing::ScriptedKeyboard;
using testing::Shows;

// The wording of the title bar and of the notice line is this program's
// own; their place and colours are fixed.
constexpr std::string_view kTitleBar =
    "                         PARTSEEK  -  standard values for parts";
constexpr std::string_view kNotice = "  Free software: use, share and improve. ";

ScreenPicture TitleScreen() { return testing::TitleScreen(kTitleBar, kNotice); }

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
  EXPECT_TRUE(Shows(waiting, TitleScreen()));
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
  const ScreenPicture picture = PictureOf(waiting);
  const std::string bar = picture.Row(1);
  EXPECT_EQ(bar.find_first_not_of(' '), 25u) << bar;
  EXPECT_EQ(picture.ColourRow(1), std::string(kColumns, 'W'));
  EXPECT_EQ(picture.ColourRow(6).substr(20, 41), std::string(41, 'W'));
}

TEST(TitleScreen, ReplyIsEchoedRightAfterTheFullStop) {
  TitleRun run;
  run.keyboard.Type("hello").Press({Key::kEnter});
  run.Show();
  ASSERT_EQ(run.keyboard.waits().size(), 2u);
  const TextScreen& typed = run.keyboard.waits()[1];
  EXPECT_TRUE(Shows(typed, TitleScreen().Paint(kRows, 55, "hello", 'W')));
  EXPECT_EQ(typed.cursorRow(), 25);
  EXPECT_EQ(typed.cursorColumn(), 60);
}

TEST(TitleScreen, EnterScrollsOnceMoreAndLeavesBrightWhiteOnBlue) {
  TitleRun run;
  run.keyboard.Line("");
  run.Show();
  EXPECT_TRUE(Shows(run.screen, TitleScreen().Scroll(1, 'W')));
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
TEST(TitleScreen, ClearsWhatTheDisplayHeld) {
  TitleRun run;
  run.screen.SetColors(12, 4);
  for (int row = 1; row <= kRows; ++row) {
    run.screen.MoveCursor(row, 1);
    run.screen.PrintText(std::string(kColumns, 'x'), false);
  }
  run.keyboard.Line("");
  run.Show();
  EXPECT_TRUE(Shows(run.keyboard.waits().at(0), TitleScreen()));
}

}  // namespace
}  // namespace partseek
