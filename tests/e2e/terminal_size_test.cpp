// Terminals of other sizes: a larger one shows the 80 x 25 screen centred
// with nothing around it; a smaller one shows a one-line request for room
// until it is resized, and keys typed meanwhile are not lost.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

struct Size {
  int width;
  int height;
  int columnOffset;  // where the screen's column 1 stands, less one
  int rowOffset;     // where the screen's row 1 stands, less one
};

std::ostream& operator<<(std::ostream& out, const Size& size) {
  return out << size.width << "x" << size.height;
}

class LargerTerminalTest : public EndToEndTestWithParam<Size> {};

TEST_P(LargerTerminalTest, ShowsTheScreenCentred) {
  const Size& size = GetParam();
  auto session = StartProgram("xterm-256color", size.width, size.height);
  ReachMainMenu(*session);
  const Cursor cursor{size.rowOffset + 16, size.columnOffset + 41, true};
  session->WaitUntil(
      [&](const Screen& pane) -> std::optional<std::string> {
        const Screen screen =
            pane.Window(size.rowOffset + 1, size.columnOffset + 1, kRows, kColumns);
        if (auto differences = ScreenDifferences(screen, MainMenuScreen())) return differences;
        if (pane.cursor() != cursor) return "the cursor is not at the field";
        for (int row = 1; row <= pane.height(); ++row) {
          for (int column = 1; column <= pane.width(); ++column) {
            const bool inside = row > size.rowOffset && row <= size.rowOffset + kRows &&
                                column > size.columnOffset &&
                                column <= size.columnOffset + kColumns;
            if (!inside && pane.At(row, column).glyph != " ") {
              return "row " + std::to_string(row) + ", column " + std::to_string(column) +
                     " outside the screen is not blank";
            }
          }
        }
        return std::nullopt;
      },
      "the main menu centred");
}

// Odd spare rows and columns leave the extra one on the right and below.
INSTANTIATE_TEST_SUITE_P(Sizes, LargerTerminalTest,
                         ::testing::Values(Size{100, 30, 10, 2}, Size{81, 26, 0, 0},
                                           Size{83, 28, 1, 1}, Size{80, 40, 0, 7},
                                           Size{132, 25, 26, 0}));

TEST_F(EndToEndTest, SmallerTerminalAsksForRoomAndKeepsTypedKeys) {
  auto session = StartProgram("xterm-256color", 60, 20);
  AwaitRequestForRoom(*session, 60, 20);
  session->SendText("6");
  session->Resize(80, 25);

  // The key typed while the screen was too small is the first reply's first
  // character, on the title screen if there is one, else at the main menu.
  std::string titleWithSix(kTitlePrompt);
  titleWithSix[54] = '6';
  const Screen first = session->WaitFor(
      [&](const Screen& pane) {
        return ShowsTexts(pane, MainMenuScreen("6")) ||
               (pane.height() == kRows && pane.Row(kRows) == titleWithSix);
      },
      "the typed 6 on the first screen");
  if (first.Row(kRows) == titleWithSix) {
    session->SendKeys({"Enter"});
    WaitForTexts(*session, MainMenuScreen(), kMainMenuCursor, "the main menu");
    session->SendText("6");
  }
  AwaitScreen(*session, MainMenuScreen("6"), Cursor{16, 42, true}, "6 at the main menu");
  session->SendKeys({"Enter"});
  EXPECT_EQ(session->WaitForExit(), 0);
  EXPECT_TRUE(RestoredTerminal(*session));
}

TEST_F(EndToEndTest, ShrinkingBelowTheScreenAsksForRoomUntilItGrowsAgain) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  for (const Size size : {Size{79, 25, 0, 0}, Size{80, 24, 0, 0}}) {
    session->Resize(size.width, size.height);
    AwaitRequestForRoom(*session, size.width, size.height);
  }
  session->Resize(80, 25);
  AwaitScreen(*session, MainMenuScreen(), kMainMenuCursor, "the main menu again");
}

}  // namespace
}  // namespace partseek::e2e
