// The normal end: a reply read as 6 clears the whole screen to blue, the
// picture stays in the terminal, the exit status is 0 and the terminal's
// settings are as before; also when the replies were typed ahead.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

class ProgramEndTest : public EndToEndTestWithParam<std::string> {};

TEST_P(ProgramEndTest, ClearsToBlueAndExitsWithZero) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText(GetParam());
  WaitForTexts(*session, MainMenu(GetParam()), std::nullopt, "the reply echoed");
  session->SendKeys({"Enter"});
  EXPECT_EQ(session->WaitForExit(), 0);
  // The clear left the cursor at the top left; it is shown again there.
  AwaitScreen(*session, ClearedScreen(), Cursor{1, 1, true}, "the screen cleared to blue");
  EXPECT_TRUE(RestoredTerminal(*session));
}

// Each reply is read by its leading number; blanks around it do not count.
INSTANTIATE_TEST_SUITE_P(Replies, ProgramEndTest,
                         ::testing::Values("6", "6abc", "6.0", " 6 ", "06", "6E0"));

// The clear of the reply 6 draws the function-key line again; the end
// removes it, leaving row 25 blank blue like the rest.
TEST_F(EndToEndTest, EndRemovesTheFunctionKeyLine) {
  auto session = StartProgram();
  ShowFunctionKeyLineAtMainMenu(*session);
  session->SendText("6");
  session->SendKeys({"Enter"});
  EXPECT_EQ(session->WaitForExit(), 0);
  AwaitScreen(*session, ClearedScreen(), Cursor{1, 1, true}, "the screen cleared to blue");
  EXPECT_TRUE(RestoredTerminal(*session));
}

// Keys typed before a screen asks for them wait and go to the next replies
// in order: 7 to the menu, ENTER to the notice, 6 to the next menu.
TEST_F(EndToEndTest, TypedAheadRepliesAreTakenInOrder) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText("7");
  session->SendKeys({"Enter", "Enter"});
  session->SendText("6");
  session->SendKeys({"Enter"});
  EXPECT_EQ(session->WaitForExit(), 0);
  AwaitScreen(*session, ClearedScreen(), Cursor{1, 1, true}, "the screen cleared to blue");
  EXPECT_TRUE(RestoredTerminal(*session));
}

}  // namespace
}  // namespace partseek::e2e
