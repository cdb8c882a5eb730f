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
// notice filling the upper box. Returns the screen with them, once the
// title screen is waiting.
ExpectedScreen AwaitTitleTexts(TmuxSession& session, std::string& titleBar,
                               std::string& noticeLine) {
  const Screen screen = session.WaitFor(
      [](const Screen& pane) {
        return pane.Row(kRows) == kTitlePrompt && pane.cursor() == kTitleCursor;
      },
      "the title screen");
  titleBar = screen.Row(1);
  noticeLine = screen.Text(6, 21, 41);
  return TitleScreen(titleBar, noticeLine);
}

TEST_F(EndToEndTest, TitleScreenShowsEveryCellAndWaitsAfterThePrompt) {
  auto session = StartProgram();
  std::string titleBar;
  std::string noticeLine;
  const ExpectedScreen title = AwaitTitleTexts(*session, titleBar, noticeLine);
  EXPECT_EQ(titleBar.substr(0, 25), std::string(25, ' '));
  EXPECT_NE(titleBar[25], ' ');
  AwaitScreen(*session, title, kTitleCursor, "the title screen");
}

class TitleReplyTest : public EndToEndTestWithParam<std::string> {};

TEST_P(TitleReplyTest, AnyReplyLeadsToTheMainMenu) {
  auto session = StartProgram();
  std::string titleBar;
  std::string noticeLine;
  ExpectedScreen title = AwaitTitleTexts(*session, titleBar, noticeLine);
  session->SendText(GetParam());
  title.Put(25, 55, GetParam(), kBrightWhiteOnBlue);
  const int length = static_cast<int>(GetParam().size());
  AwaitScreen(*session, title, Cursor{25, 55 + length, true}, "the reply after the prompt");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, MainMenuScreen(), kMainMenuCursor, "the main menu");
}

INSTANTIATE_TEST_SUITE_P(Replies, TitleReplyTest, ::testing::Values("", "6", "abc"));

}  // namespace
}  // namespace partseek::e2e
