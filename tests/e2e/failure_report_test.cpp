// The program's ends through its report: the break-off with Ctrl+C, the
// "Overflow" failure of a reply beyond the double range, and "Illegal
// function call" once the function-key line is on and the next main menu
// moves to row 25. The report's lines keep the colours of the cells they
// cover, the picture stays after the end, and the terminal is restored.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

// Presses a key at the report's final wait and checks the end: the status,
// the picture left exactly as it was (nothing more is written to the
// terminal), the terminal settings.
void ExpectEndAfterKey(TmuxSession& session, const ScreenPicture& last, int status) {
  EXPECT_EQ(session.PressKeyUntilExit("x"), status);
  AwaitScreen(session, last, std::nullopt, "the last picture after the end");
  EXPECT_TRUE(RestoredTerminal(session));
}

// Ctrl+C at a reply: no failure line, "*Break*" right after the typed text
// wherever the cursor stands in it, the closing text on the next row.
struct BreakOffAt {
  const char* name;
  bool atTheNotice;               // the reply to the invalid selection notice, else the menu's
  std::string typed;              // the reply so far
  std::vector<std::string> keys;  // pressed after typing it
  Cursor cursor;                  // once they have acted
  int breakColumn;                // where "*Break*" starts, on the reply's row
};

void PrintTo(const BreakOffAt& value, std::ostream* out) { *out << value.name; }

class BreakOffTest : public EndToEndTestWithParam<BreakOffAt> {};

TEST_P(BreakOffTest, BreaksOffRightAfterTheTypedText) {
  const BreakOffAt& at = GetParam();
  auto session = StartProgram();
  ReachMainMenu(*session);
  if (at.atTheNotice) ChooseInvalidSelection(*session);
  session->SendText(at.typed);
  if (!at.keys.empty()) session->SendKeys(at.keys);
  ScreenPicture report = MainMenu(at.typed);
  if (at.atTheNotice) report = InvalidSelectionNotice().Paint(13, 59, at.typed, 'W');
  WaitForTexts(*session, report, at.cursor, "the typed text");
  session->SendKeys({"C-c"});
  report.Write(at.cursor.row, at.breakColumn, "*Break*").Write(at.cursor.row + 1, 1, kHitAnyKey);
  AwaitScreen(*session, report, std::nullopt, "the break-off report");
  ExpectEndAfterKey(*session, report, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BreakOffTest,
    ::testing::Values(
        BreakOffAt{"AtTheMainMenu", false, "12", {}, Cursor{16, 43, true}, 43},
        BreakOffAt{"WithTheCursorInsideTheText", false, "1234", {"Home"}, kMainMenuCursor, 45},
        BreakOffAt{"AtTheNotice", true, "ab", {}, Cursor{13, 61, true}, 61}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndToEndTest, BreakOffRemovesTheFunctionKeyLineAtTheEnd) {
  auto session = StartProgram();
  ScreenPicture report = ShowFunctionKeyLineAtMainMenu(*session);
  session->SendKeys({"C-c"});
  report.Write(16, 41, "*Break*");
  report.Write(17, 1, kHitAnyKey);
  AwaitScreen(*session, report, std::nullopt, "the break-off report over the line");
  report.SetRow(25, "", "W");
  ExpectEndAfterKey(*session, report, 0);
}

TEST_F(EndToEndTest, ReplyBeyondTheDoubleRangeEndsWithOverflow) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText("1E309");
  session->SendKeys({"Enter"});
  // ENTER left the cursor on row 17; the report's line end puts the failure
  // line on row 18, then one empty row, then the closing text.
  ScreenPicture report = MainMenu("1E309");
  report.Write(18, 1, AwaitReportedFailure(*session, 18, "Overflow"));
  report.Write(20, 1, kHitAnyKey);
  AwaitScreen(*session, report, std::nullopt, "the overflow report");
  ExpectEndAfterKey(*session, report, 255);
}

TEST_F(EndToEndTest, FailureAddressIsTheSameOnEveryRun) {
  std::string lines[2];
  for (std::string& line : lines) {
    auto session = StartProgram();
    ReachMainMenu(*session);
    session->SendText("1E309");
    session->SendKeys({"Enter"});
    line = AwaitReportedFailure(*session, 18, "Overflow");
  }
  EXPECT_EQ(lines[0], lines[1]);
}

TEST_F(EndToEndTest, FunctionKeyLineMakesTheNextMainMenuFail) {
  auto session = StartProgram();
  ScreenPicture menu = ShowFunctionKeyLineAtMainMenu(*session);
  AwaitScreen(*session, menu, kMainMenuCursor, "the function-key line on row 25");

  // The notice never moves to row 25, so it still comes up, with the line
  // drawn again by its clear.
  session->SendText("7");
  session->SendKeys({"Enter"});
  ScreenPicture notice = InvalidSelectionNotice();
  notice.SetRow(25, kFunctionKeyRow, "W");
  AwaitScreen(*session, notice, kInvalidSelectionCursor, "the notice with the line");

  // The next main menu clears (the line again on row 25, now in 0 on 3),
  // draws its header on row 2 and fails moving to row 25; the report starts
  // below the header.
  session->SendKeys({"Enter"});
  ScreenPicture report('c');
  report.SetRow(2, "                  VORK - FIND STANDARED RESISTOR or CAPACITOR", "W")
      .SetRow(25, kFunctionKeyRow, "c");
  report.Write(4, 1, AwaitReportedFailure(*session, 4, "Illegal function call"));
  report.Write(6, 1, kHitAnyKey);
  AwaitScreen(*session, report, std::nullopt, "the illegal function call report");

  // At the end the line is removed: row 25 blank in the colours in force,
  // those of the header.
  report.SetRow(25, "", "W");
  ExpectEndAfterKey(*session, report, 255);
}

TEST_F(EndToEndTest, SecondCtrlTRemovesTheFunctionKeyLine) {
  auto session = StartProgram();
  ScreenPicture menu = ShowFunctionKeyLineAtMainMenu(*session);
  session->SendKeys({"C-t"});
  menu.SetRow(25, "", "W");
  AwaitScreen(*session, menu, kMainMenuCursor, "row 25 blanked");

  // With the line off again the next main menu draws as always.
  ChooseInvalidSelection(*session);
  session->SendKeys({"Enter"});
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the main menu");
}

}  // namespace
}  // namespace partseek::e2e
