// The main menu and the invalid selection notice as the user sees them while
// the program waits for the reply, cell by cell with colours.
#include <gtest/gtest.h>

#include "app/screens.hpp"
#include "console/text_ops.hpp"
#include "tests/model_picture.hpp"
#include "tests/program_run.hpp"
#include "tests/screen_goldens.hpp"
#include "tests/scripted_keyboard.hpp"

namespace partseek {
namespace {

using testing::InvalidSelectionNotice;
using testing::MainMenu;
using testing::ProgramRun;
using testing::ScriptedKeyboard;
using testing::Shows;

TEST(MainMenu, FinishedScreenWhileWaitingForTheReply) {
  ProgramRun run;
  run.keyboard.Line("").Line("6");
  run.Start();
  ASSERT_GE(run.keyboard.waits().size(), 2u);
  const TextScreen& menu = run.keyboard.waits()[1];
  EXPECT_TRUE(Shows(menu, MainMenu()));
  EXPECT_TRUE(menu.cursorVisible());
  EXPECT_EQ(menu.cursorRow(), 16);
  EXPECT_EQ(menu.cursorColumn(), 41);
}

TEST(MainMenu, ReplyIsEchoedFromTheFieldOverThePanel) {
  ProgramRun run;
  run.keyboard.Line("").Type("abcd").Press({Key::kEnter}).Line("").Line("6");
  run.Start();
  ASSERT_GE(run.keyboard.waits().size(), 3u);
  const TextScreen& typed = run.keyboard.waits()[2];
  EXPECT_TRUE(Shows(typed, MainMenu("abcd")));
  EXPECT_EQ(typed.cursorColumn(), 45);
}

TEST(InvalidSelection, NoticeScreen) {
  for (const char* reply : {"", "0", "7", "1.5", "-1", "abc", "6.5"}) {
    SCOPED_TRACE(reply);
    ProgramRun run;
    run.keyboard.Line("").Line(reply).Line("anything").Line("6");
    run.Start();
    ASSERT_GE(run.keyboard.waits().size(), 4u);
    const TextScreen& notice = run.keyboard.waits()[2];
    EXPECT_TRUE(Shows(notice, InvalidSelectionNotice()));
    EXPECT_EQ(notice.cursorRow(), 13);
    EXPECT_EQ(notice.cursorColumn(), 59);
    // After ENTER the main menu is drawn again from scratch.
    EXPECT_TRUE(Shows(run.keyboard.waits()[3], MainMenu()));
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
