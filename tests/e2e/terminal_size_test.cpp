// Terminals of other sizes: a larger one shows the 80 x 25 screen centred
// with nothing around it; a smaller one shows a two-line request for room
// until it is resized, keys typed meanwhile are not lost, and Ctrl+C still
// ends the program there, with the report in the request's place.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

// Ends on a terminal too small for the screen: after the key the report
// stays in the request's place, with the cursor below it for the shell.
void ExpectEndBelowTheReport(TmuxSession& session, const std::vector<std::string>& report,
                             int status) {
  EXPECT_EQ(session.PressKeyUntilExit("x", 500ms), status);
  const Screen pane = session.Capture();
  EXPECT_TRUE(ShowsEnding(pane, report)) << pane.Dump();
  EXPECT_EQ(pane.cursor(), (Cursor{EndingRows(pane, report) + 1, 1, true})) << pane.Dump();
  EXPECT_TRUE(RestoredTerminal(session));
}

// Ctrl+C while the request for room shows, typed or sent from outside as
// SIGINT, breaks off at once: the break-off and its closing wait happen in
// the program's screen, which the request hides, so the report takes the
// request's place, and the closing wait takes a key on the small terminal.
struct SmallTerminalBreak {
  const char* name;
  int width;
  int height;
  bool fromOutside;  // SIGINT sent to the program instead of Ctrl+C typed
};

void PrintTo(const SmallTerminalBreak& value, std::ostream* out) { *out << value.name; }

class SmallTerminalBreakTest : public EndToEndTestWithParam<SmallTerminalBreak> {};

TEST_P(SmallTerminalBreakTest, CtrlCShowsTheBreakAndEndsOnAKey) {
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
  const std::vector<std::string> report = {"*Break*", std::string(kHitAnyKey)};
  AwaitEnding(*session, at.width, at.height, report);
  // The closing wait drops keys typed during its short pause: press again.
  ExpectEndBelowTheReport(*session, report, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminalBreakTest,
                         ::testing::Values(SmallTerminalBreak{"OneRowShortTyped", 80, 24, false},
                                           SmallTerminalBreak{"OneRowShortSignal", 80, 24, true},
                                           SmallTerminalBreak{"OneColumnShortSignal", 79, 25, true},
                                           // Narrower than the request for a key: it wraps.
                                           SmallTerminalBreak{"NarrowTyped", 30, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The closing wait after a break-off or a failure, with the terminal shrunk
// below the screen meanwhile: the report takes the request's place and any
// key ends the program; grown back, the screen shows the report as before
// and stays at the end.
struct ShrunkClosingWait {
  const char* name;
  Size size;
  bool failure;    // "Overflow" for a reply, else Ctrl+C at the main menu
  bool growsBack;  // to 80 x 25 before the key
};

void PrintTo(const ShrunkClosingWait& value, std::ostream* out) { *out << value.name; }

class ShrunkClosingWaitTest : public EndToEndTestWithParam<ShrunkClosingWait> {};

TEST_P(ShrunkClosingWaitTest, ShowsTheReportAndEndsOnAnyKey) {
  const ShrunkClosingWait& at = GetParam();
  auto session = StartProgram();
  ReachMainMenu(*session);
  ScreenPicture picture = MainMenu();
  std::string reportLine = "*Break*";
  if (at.failure) {
    session->SendText("1E309");
    session->SendKeys({"Enter"});
    picture = MainMenu("1E309");
    reportLine = AwaitReportedFailure(*session, 18, "Overflow");
    picture.Write(18, 1, reportLine).Write(20, 1, kHitAnyKey);
  } else {
    session->SendKeys({"C-c"});
    picture.Write(kMainMenuCursor.row, kMainMenuCursor.column, reportLine);
    picture.Write(kMainMenuCursor.row + 1, 1, kHitAnyKey);
  }
  WaitForTexts(*session, picture, std::nullopt, "the report");
  session->Resize(at.size.width, at.size.height);
  const std::vector<std::string> report = {reportLine, std::string(kHitAnyKey)};
  AwaitEnding(*session, at.size.width, at.size.height, report);
  const int status = at.failure ? 255 : 0;
  if (!at.growsBack) {
    ExpectEndBelowTheReport(*session, report, status);
    return;
  }
  session->Resize(kColumns, kRows);
  WaitForTexts(*session, picture, std::nullopt, "the report on the screen again");
  EXPECT_EQ(session->PressKeyUntilExit("x", 500ms), status);
  WaitForTexts(*session, picture, std::nullopt, "the last picture after the end");
  EXPECT_TRUE(RestoredTerminal(*session));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ShrunkClosingWaitTest,
    ::testing::Values(ShrunkClosingWait{"BreakOneRowShort", Size{80, 24, 0, 0}, false, false},
                      ShrunkClosingWait{"BreakOneColumnShort", Size{79, 25, 0, 0}, false, false},
                      ShrunkClosingWait{"FailureOneRowShort", Size{80, 24, 0, 0}, true, false},
                      ShrunkClosingWait{"FailureNarrow", Size{40, 10, 0, 0}, true, false},
                      ShrunkClosingWait{"FailureGrownBack", Size{80, 24, 0, 0}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace partseek::e2e
