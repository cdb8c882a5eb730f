// Terminals of other sizes: a larger one shows the 80 x 25 screen centred
// with nothing around it; a smaller one shows a two-line request for room
// until it is resized, keys typed meanwhile are not lost, and Ctrl+C still
// ends the program there.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/program_launcher.hpp"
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
        if (auto differences = ScreenDifferences(screen, MainMenu())) return differences;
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

  // The key typed while the screen was too small is the title screen's
  // reply, right after its prompt.
  const std::string titleWithSix = std::string(kTitlePrompt) + "6";
  session->WaitFor(
      [&](const Screen& pane) {
        return pane.height() == kRows && pane.width() == kColumns &&
               PictureOf(pane).Row(kRows) == titleWithSix;
      },
      "the typed 6 after the title screen's prompt");
  session->SendKeys({"Enter"});
  WaitForTexts(*session, MainMenu(), kMainMenuCursor, "the main menu");
  session->SendText("6");
  AwaitScreen(*session, MainMenu("6"), Cursor{16, 42, true}, "6 at the main menu");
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
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the main menu again");
}

// Ctrl+C while the request for room shows, typed or sent from outside as
// SIGINT, breaks off at once: the break-off and its closing wait happen in
// the program's screen, which the request hides, and the closing wait takes
// a key on the small terminal. The break-off's picture is not checked: it
// is drawn clipped to the small terminal.
struct SmallTerminalBreak {
  const char* name;
  int width;
  int height;
  bool fromOutside;  // SIGINT sent to the program instead of Ctrl+C typed
};

void PrintTo(const SmallTerminalBreak& value, std::ostream* out) { *out << value.name; }

class SmallTerminalBreakTest : public EndToEndTestWithParam<SmallTerminalBreak> {};

TEST_P(SmallTerminalBreakTest, CtrlCEndsTheProgram) {
  const SmallTerminalBreak& at = GetParam();
  ProgramLauncher launcher;
  auto session = std::make_unique<TmuxSession>(
      SessionOptions{launcher.script(), "xterm-256color", at.width, at.height});
  AwaitRequestForRoom(*session, at.width, at.height);
  if (at.fromOutside) {
    ASSERT_EQ(kill(launcher.ProgramPid(), SIGINT), 0);
  } else {
    session->SendKeys({"C-c"});
  }
  // The closing wait drops keys typed during its short pause: press again.
  EXPECT_EQ(session->PressKeyUntilExit("x", 500ms), 0);
  EXPECT_TRUE(RestoredTerminal(*session));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminalBreakTest,
                         ::testing::Values(SmallTerminalBreak{"OneRowShortTyped", 80, 24, false},
                                           SmallTerminalBreak{"OneRowShortSignal", 80, 24, true},
                                           SmallTerminalBreak{"OneColumnShortSignal", 79, 25, true},
                                           // Narrower than the first line: it is cut.
                                           SmallTerminalBreak{"NarrowTyped", 30, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The closing wait after a break-off ends on any key even when the terminal
// has shrunk below the screen meanwhile.
class ShrunkClosingWaitTest : public EndToEndTestWithParam<Size> {};

TEST_P(ShrunkClosingWaitTest, EndsOnAnyKey) {
  const Size& size = GetParam();
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendKeys({"C-c"});
  ScreenPicture report = MainMenu();
  report.Write(kMainMenuCursor.row, kMainMenuCursor.column, "*Break*");
  report.Write(kMainMenuCursor.row + 1, 1, kHitAnyKey);
  WaitForTexts(*session, report, std::nullopt, "the break-off at the main menu");
  session->Resize(size.width, size.height);
  AwaitRequestForRoom(*session, size.width, size.height);
  EXPECT_EQ(session->PressKeyUntilExit("x", 500ms), 0);
  EXPECT_TRUE(RestoredTerminal(*session));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShrunkClosingWaitTest,
                         ::testing::Values(Size{80, 24, 0, 0}, Size{79, 25, 0, 0}));

}  // namespace
}  // namespace partseek::e2e
