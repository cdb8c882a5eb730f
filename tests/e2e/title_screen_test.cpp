// The title screen that opens the run: every cell's glyph and colours, its
// reply echoed after the prompt, and any reply leading on to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

// The title text and the notice line are the program's own; only their
// place is fixed: the title from column 26 of an otherwise blank bar, the
// notice filling the upper box. AwaitTitleScreen takes them from the screen.
TEST_F(EndToEndTest, TitleScreenShowsEveryCellAndWaitsAfterThePrompt) {
  auto session = StartProgram();
  const ScreenPicture title = AwaitTitleScreen(*session);
  const std::string titleBar = title.Row(1);
  ASSERT_GT(titleBar.size(), 25u) << titleBar;
  EXPECT_EQ(titleBar.substr(0, 25), std::string(25, ' '));
  EXPECT_NE(titleBar[25], ' ');
  AwaitScreen(*session, title, kTitleCursor, "the title screen");
}

class TitleReplyTest : public EndToEndTestWithParam<std::string> {};

TEST_P(TitleReplyTest, AnyReplyLeadsToTheMainMenu) {
  auto session = StartProgram();
  ScreenPicture title = AwaitTitleScreen(*session);
  session->SendText(GetParam());
  title.Paint(25, 55, GetParam(), 'W');
  AwaitScreen(*session, title, Cursor{25, 55 + testing::Cells(GetParam()), true},
              "the reply after the prompt");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the main menu");
}

INSTANTIATE_TEST_SUITE_P(Replies, TitleReplyTest, ::testing::Values("", "6", "abc"));

}  // namespace
}  // namespace partseek::e2e
