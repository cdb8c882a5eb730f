// A reply that is no menu choice: the notice replaces the whole screen,
// sounds the bell once, ignores what is typed at its prompt, and ENTER
// brings back a freshly drawn main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

class InvalidSelectionTest : public EndToEndTestWithParam<std::string> {};

TEST_P(InvalidSelectionTest, ShowsTheNoticeThenTheMenuAgain) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText(GetParam());
  session->SendKeys({"Enter"});
  AwaitScreen(*session, InvalidSelectionNotice(), kInvalidSelectionCursor,
              "the invalid selection notice");

  // The reply at the notice is echoed after its prompt and then dropped.
  session->SendText("6");
  ScreenPicture echoed = InvalidSelectionNotice();
  echoed.Paint(13, 59, "6", 'W');
  AwaitScreen(*session, echoed, Cursor{13, 60, true}, "the reply echoed at the notice");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the main menu drawn again");
  EXPECT_FALSE(session->ExitStatus().has_value());
}

// Empty, zero, fractions, negative and values above 6, letters: none is a
// menu code.
INSTANTIATE_TEST_SUITE_P(Replies, InvalidSelectionTest,
                         ::testing::Values("7", "", "0", "1.5", "-1", "abc", "60", "5.9999"));

TEST_F(EndToEndTest, InvalidSelectionSoundsTheBellOnce) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->StartRecordingOutput();
  ChooseInvalidSelection(*session);
  session->SendKeys({"Enter"});
  WaitForTexts(*session, MainMenu(), kMainMenuCursor, "the main menu");
  // The redrawn menu's text marks the end of everything the notice wrote.
  const std::string output = session->RecordedOutputUpTo("potenteometer");
  EXPECT_EQ(std::count(output.begin(), output.end(), '\a'), 1);
}

// A refused reply at the notice: "Redo from start" on row 15, the prompt
// again on row 16 and the new reply after it.
TEST_F(EndToEndTest, InvalidSelectionPromptRefusesACommaAndAsksAgain) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  ChooseInvalidSelection(*session);
  session->SendText("1,2");
  session->SendKeys({"Enter"});
  ScreenPicture refused = InvalidSelectionNotice();
  refused.Paint(13, 59, "1,2", 'W');
  refused.Paint(15, 1, "Redo from start", 'W');
  refused.Paint(16, 1, "Press <ENTER> to return to the MAIN MENU.", 'W');
  AwaitScreen(*session, refused, Cursor{16, 42, true}, "Redo from start and the prompt again");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the main menu");
}

}  // namespace
}  // namespace partseek::e2e
