// The main menu and the invalid selection notice as the user sees them while
// the program waits for the reply, cell by cell with colours.
#include <gtest/gtest.h>

#include "app/screens.hpp"
#include "console/text_ops.hpp"
#include "tests/golden_screen.hpp"
#include "tests/program_run.hpp"
#include "tests/screen_goldens.hpp"
#include "tests/scripted_keyboard.hpp"

namespace partseek {
namespace {

using testing::FinishedMainMenu;
using testing::GoldenScreen;
using testing::ProgramRun;
using testing::ScriptedKeyboard;

TEST(MainMenu, FinishedScreenWhileWaitingForTheReply) {
  ProgramRun run;
  run.keyboard.Line("").Line("6");
  run.Start();
  ASSERT_GE(run.keyboard.waits().size(), 1u);
  const TextScreen& menu = run.keyboard.waits()[1];
  FinishedMainMenu().ExpectMatches(menu);
  EXPECT_TRUE(menu.cursorVisible());
  EXPECT_EQ(menu.cursorRow(), 16);
  EXPECT_EQ(menu.cursorColumn(), 41);
}

TEST(MainMenu, ReplyIsEchoedFromTheFieldOverThePanel) {
  ProgramRun run;
  run.keyboard.Line("").Type("abcd").Press({Key::kEnter}).Line("").Line("6");
  run.Start();
  const TextScreen& typed = run.keyboard.waits()[2];
  GoldenScreen expected = FinishedMainMenu();
  expected.Paint(16, 41, "abcd", 15, 1);
  expected.ExpectMatches(typed);
  EXPECT_EQ(typed.cursorColumn(), 45);
}

TEST(InvalidSelection, NoticeScreen) {
  for (const char* reply : {"", "0", "7", "1.5", "-1", "abc", "6.5"}) {
    SCOPED_TRACE(reply);
    ProgramRun run;
    run.keyboard.Line("").Line(reply).Line("anything").Line("6");
    run.Start();
    ASSERT_GE(run.keyboard.waits().size(), 3u);
    const TextScreen& notice = run.keyboard.waits()[2];
    GoldenScreen(15, 1)
        .Paint(11, 18, "You must select 1, to 6 from the MAIN MENU", 15, 1)
        .Paint(13, 18, "Press <ENTER> to return to the MAIN MENU.", 15, 1)
        .ExpectMatches(notice);
    EXPECT_EQ(notice.cursorRow(), 13);
    EXPECT_EQ(notice.cursorColumn(), 59);
    // After ENTER the main menu is drawn again from scratch.
    FinishedMainMenu().ExpectMatches(run.keyboard.waits()[3]);
  }
}

TEST(InvalidSelection, RingsTheBellOnce) {
  TextScreen screen;
  ScriptedKeyboard keyboard(screen);
  keyboard.Line("");
  Console console{screen, keyboard};
  screen.SetColors(0, 1);  // the background the main menu leaves
  screen.TakeBells();
  ShowInvalidSelection(console);
  EXPECT_EQ(screen.TakeBells(), 1);
  EXPECT_EQ(screen.foreground(), 15);
  EXPECT_EQ(screen.background(), 1);
}

}  // namespace
}  // namespace partseek
