// The failure report and the break-off: the failure line and its address,
// where the report lands on the screen (plain console output that keeps the
// cells' colours, wraps at 80 and scrolls the whole screen from row 25), the
// closing key wait, the exit statuses, and how the screen is left.
#include "console/failure_report.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/number_text.hpp"
#include "console/read_line.hpp"
#include "console/text_ops.hpp"
#include "tests/failure_number.hpp"
#include "tests/lettered_rows.hpp"
#include "tests/model_picture.hpp"
#include "tests/report_line.hpp"
#include "tests/screen_goldens.hpp"
#include "tests/scripted_keyboard.hpp"

namespace partseek {
namespace {

using testing::FailureThrownBy;
using testing::FillRows;
using testing::kFunctionKeyRow;
using testing::LetteredRows;
using testing::PictureOf;
using testing::RowLetter;
using testing::ScreenPicture;
using testing::ScriptedKeyboard;
using testing::Shows;

const std::string kClosingText = "Hit any key to return to system";

// The scripted keyboard that also notes the order of the calls the closing
// steps make.
class LoggingKeyboard : public ScriptedKeyboard {
 public:
  using ScriptedKeyboard::ScriptedKeyboard;

  Key WaitKey() override {
    log.push_back("wait");
    return ScriptedKeyboard::WaitKey();
  }
  Key WaitClosingKey() override {
    log.push_back("closing wait");
    return ScriptedKeyboard::WaitKey();
  }
  void DiscardTypeAhead() override {
    log.push_back("discard");
    ScriptedKeyboard::DiscardTypeAhead();
  }
  void ShowEnding(const std::vector<std::string>& lines) override {
    log.push_back("ending");
    ScriptedKeyboard::ShowEnding(lines);
  }
  void PauseBriefly() override {
    log.push_back("pause");
    ScriptedKeyboard::PauseBriefly();
  }

  std::vector<std::string> log;
};

struct Session {
  explicit Session(bool console = true) : keys(screen, console) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  TextScreen screen;
  LoggingKeyboard keys;
};

RunTimeFailure OverflowFailure() {
  const std::optional<RunTimeFailure> failure = FailureThrownBy([] { ParseNumber("1E309"); });
  EXPECT_TRUE(failure.has_value()) << "1E309 did not overflow";
  return failure.value_or(RunTimeFailure(kOverflow, "ParseNumber"));
}

TEST(FailureLine, OverflowNamesTheModuleAndTheAddress) {
  const std::string line = FailureLine(OverflowFailure());
  EXPECT_EQ(testing::FailureLineMessage(line), "Overflow") << line;
}

TEST(FailureLine, EachNumberShowsItsMessage) {
  struct Case {
    int number;
    const char* message;
  };
  const Case cases[] = {
      {5, "Illegal function call"},
      {6, "Overflow"},
      {13, "Type mismatch"},
      {25, "Device fault"},
      {57, "Device I/O error"},
      {63, "Bad record number"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk-media error"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      // Numbers without a message of their own.
      {0, "Unprintable error"},
      {1, "Unprintable error"},
      {7, "Unprintable error"},
      {64, "Unprintable error"},
      {77, "Unprintable error"},
      {255, "Unprintable error"},
      {-1, "Unprintable error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("failure " + std::to_string(c.number));
    const std::string line = FailureLine(RunTimeFailure(c.number, "ReadRecord"));
    EXPECT_EQ(testing::FailureLineMessage(line), c.message) << line;
  }
}

std::string AddressOf(const std::optional<RunTimeFailure>& failure) {
  EXPECT_TRUE(failure.has_value());
  if (!failure) return "";
  const std::string line = FailureLine(*failure);
  return line.substr(line.size() - 9);
}

TEST(FailureLine, SameOperationSameAddressOtherOperationsOtherAddresses) {
  TextScreen screen;
  // The same operation, failing again or in another way, keeps its address.
  const std::string parse = AddressOf(FailureThrownBy([] { ParseNumber("1E309"); }));
  EXPECT_EQ(AddressOf(FailureThrownBy([] { ParseNumber("1E309"); })), parse);
  EXPECT_EQ(AddressOf(FailureThrownBy([] { ParseNumber("-1D400"); })), parse);
  EXPECT_EQ(AddressOf(FailureThrownBy([] { ParseNumber("1.5%"); })), parse);

  const std::string operations[] = {
      parse,
      AddressOf(FailureThrownBy([] { ToSingle(1e39); })),
      AddressOf(FailureThrownBy([&] { screen.MoveCursor(0, 1); })),
      AddressOf(FailureThrownBy([&] { screen.SetColors(32); })),
      AddressOf(FailureThrownBy([] { RepeatChar(-1, 65); })),
      AddressOf(FailureThrownBy([] { LeftPart("a", -1); })),
  };
  EXPECT_EQ(std::set<std::string>(std::begin(operations), std::end(operations)).size(),
            std::size(operations));
}

TEST(FailureAddress, FourHexDigitsColonFourForAnyName) {
  for (const char* name : {"", "ParseNumber", "ToSingle", "MoveCursor", "OpenSeriesFile", "x"}) {
    SCOPED_TRACE(name);
    const std::string address = FailureAddress(name);
    EXPECT_TRUE(testing::IsFailureAddress(address)) << address;
    EXPECT_EQ(FailureAddress(name), address);
  }
}

// The report lines keep the colours of the cells they cover, not the current
// colours, and the closing key is taken without being shown.
TEST(ReportRunTimeFailure, LinesBelowTheCursorInTheCellsOwnColours) {
  Session s;
  s.screen.SetColors(14, 1);
  s.screen.ClearScreen();
  s.screen.SetColors(15, 4);
  s.screen.MoveCursor(11, 1);
  s.screen.PrintText("0123456789", false);
  s.screen.SetColors(7, 0);
  s.screen.MoveCursor(10, 20);
  s.keys.Type("q");

  const RunTimeFailure failure = OverflowFailure();
  const std::string line = FailureLine(failure);
  EXPECT_EQ(ReportRunTimeFailure(s.screen, s.keys, failure), kFailureExitStatus);
  EXPECT_EQ(kFailureExitStatus, 255);

  ScreenPicture golden('Y');
  golden.Write(11, 1, line).Paint(11, 1, line.substr(0, 10), 'R').Write(13, 1, kClosingText);
  EXPECT_TRUE(Shows(s.screen, golden));
  EXPECT_EQ(s.screen.cursorRow(), 14);
  EXPECT_EQ(s.screen.cursorColumn(), 1);
  EXPECT_TRUE(s.screen.cursorVisible());

  // The key is awaited with the closing text on the screen.
  ASSERT_EQ(s.keys.waits().size(), 1u);
  const TextScreen& waiting = s.keys.waits()[0];
  EXPECT_TRUE(Shows(waiting, golden));
  EXPECT_EQ(waiting.cursorRow(), 13);
  EXPECT_EQ(waiting.cursorColumn(), static_cast<int>(kClosingText.size()) + 1);
  EXPECT_TRUE(s.keys.finished());
}

TEST(ReportRunTimeFailure, PausesThenDiscardsTakesOneKeyAndDiscardsAgain) {
  Session s;
  // A reply leaves keys typed after its Enter in the type-ahead.
  s.keys.Type("1\rxyz");
  EXPECT_EQ(ReadLine(s.screen, s.keys, ""), "1");
  s.keys.Type("abc");
  s.keys.log.clear();

  EXPECT_EQ(ReportRunTimeFailure(s.screen, s.keys, OverflowFailure()), 255);
  // The host learns the report's lines before the pause, which shows them.
  EXPECT_EQ(s.keys.log,
            (std::vector<std::string>{"ending", "pause", "discard", "closing wait", "discard"}));
  EXPECT_EQ(
      s.keys.endings(),
      (std::vector<std::vector<std::string>>{{FailureLine(OverflowFailure()), kClosingText}}));
  EXPECT_EQ(s.keys.pauses(), 1);
  EXPECT_EQ(s.keys.discarded(), 5u);  // "xyz" before the wait, "bc" after it
  EXPECT_TRUE(s.keys.finished());
  // Neither the discarded keys nor the key taken are shown.
  EXPECT_TRUE(Shows(s.screen, ScreenPicture('n')
                                  .Write(1, 1, "1")
                                  .Write(3, 1, FailureLine(OverflowFailure()))
                                  .Write(5, 1, kClosingText)));
}

// After a reply on row 25 the cursor is on row 24; the report's line ends on
// row 25 scroll the whole screen, row 25 included.
TEST(ReportRunTimeFailure, NearTheBottomScrollsTheWholeScreen) {
  Session s;
  FillRows(s.screen);
  s.screen.MoveCursor(25, 1);
  s.keys.Line("x").Type("k");
  EXPECT_EQ(ReadLine(s.screen, s.keys, "Value: "), "x");
  const RunTimeFailure failure = OverflowFailure();
  const std::string line = FailureLine(failure);

  EXPECT_EQ(ReportRunTimeFailure(s.screen, s.keys, failure), 255);

  // Rows 1 to 24 scrolled once for the reply, the whole screen three times for
  // the report.
  ScreenPicture golden = LetteredRows(4);
  golden.SetRow(22, line + std::string(kColumns - line.size(), RowLetter(25)), "n")
      .Write(24, 1, kClosingText)
      .SetRow(25, "", "n");
  EXPECT_TRUE(Shows(s.screen, golden));
  EXPECT_EQ(s.screen.cursorRow(), 25);
  EXPECT_EQ(s.screen.cursorColumn(), 1);

  // While the key is awaited the closing text stands on row 25.
  const ScreenPicture waiting = PictureOf(s.keys.waits().back());
  EXPECT_EQ(waiting.Row(25), kClosingText);
  EXPECT_EQ(waiting.Row(23), line + std::string(kColumns - line.size(), 'Y'));
  EXPECT_EQ(waiting.Row(24), "");
}

TEST(ReportRunTimeFailure, WithoutAConsoleWritesOnlyTheLineAndWaitsForNothing) {
  Session s(/*console=*/false);
  s.screen.MoveCursor(10, 20);
  const RunTimeFailure failure = OverflowFailure();

  EXPECT_EQ(ReportRunTimeFailure(s.screen, s.keys, failure), 255);
  EXPECT_TRUE(Shows(s.screen, ScreenPicture('n').Write(11, 1, FailureLine(failure))));
  EXPECT_EQ(s.screen.cursorRow(), 12);
  EXPECT_EQ(s.screen.cursorColumn(), 1);
  EXPECT_TRUE(s.keys.waits().empty());
  EXPECT_EQ(s.keys.pauses(), 0);
  // No key is asked for, so the host's stand-in holds the line alone.
  EXPECT_EQ(s.keys.endings(), (std::vector<std::vector<std::string>>{{FailureLine(failure)}}));
  EXPECT_TRUE(s.screen.cursorVisible());
}

// Ctrl+T at a reply, then a screen that moves to row 25: the report of that
// failure, and the function-key line removed at the end.
TEST(ReportRunTimeFailure, AfterTheFunctionKeyLineMadeMoveCursorFail) {
  Session s;
  s.screen.SetColors(14, 1);
  s.screen.MoveCursor(10, 1);
  s.keys.Press({ControlKey('T')}).Line("5").Type("k");
  EXPECT_EQ(ReadLine(s.screen, s.keys, "? "), "5");
  const std::optional<RunTimeFailure> failure =
      FailureThrownBy([&] { s.screen.MoveCursor(25, 1); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->number(), kIllegalFunctionCall);
  s.screen.SetColors(15, 4);

  EXPECT_EQ(ReportRunTimeFailure(s.screen, s.keys, *failure), 255);
  const std::string line = FailureLine(*failure);
  EXPECT_EQ(line.substr(0, 25), "Illegal function call in ");
  EXPECT_TRUE(Shows(s.screen, ScreenPicture('n')
                                  .Paint(10, 1, "? 5", 'Y')
                                  .Write(12, 1, line)
                                  .Write(14, 1, kClosingText)
                                  .SetRow(kRows, "", "R")));
  EXPECT_FALSE(s.screen.functionKeyLineShown());
  // While the key was awaited the function-key line was still there.
  EXPECT_EQ(PictureOf(s.keys.waits().back()).Row(kRows), kFunctionKeyRow);
}

TEST(ReportBreakOff, BreakRightAfterTheTypedTextThenTheClosingText) {
  Session s;
  s.screen.SetColors(14, 1);
  s.screen.MoveCursor(5, 1);
  // The keys typed with Ctrl+C are dropped, and the key that ends the wait
  // is not shown.
  s.keys.Press({CharacterKey('4'), CharacterKey('7'), Key::kLeft, ControlKey('C'),
                CharacterKey('x'), CharacterKey('y')});
  s.keys.Type("kq");
  EXPECT_THROW(ReadLine(s.screen, s.keys, "? "), BreakOff);
  s.keys.log.clear();

  EXPECT_EQ(ReportBreakOff(s.screen, s.keys), 0);
  EXPECT_EQ(s.keys.log, (std::vector<std::string>{"discard", "ending", "pause", "discard",
                                                  "closing wait", "discard"}));
  EXPECT_EQ(s.keys.endings(), (std::vector<std::vector<std::string>>{{"*Break*", kClosingText}}));
  EXPECT_EQ(s.keys.discarded(), 3u);  // "xy", then "q"
  EXPECT_TRUE(s.keys.finished());

  // "*Break*" covers cells that were never written: they keep 7 on 0.
  const ScreenPicture golden =
      ScreenPicture('n').Paint(5, 1, "? 47", 'Y').Write(5, 5, "*Break*").Write(6, 1, kClosingText);
  EXPECT_TRUE(Shows(s.screen, golden));
  EXPECT_TRUE(Shows(s.keys.waits().back(), golden));
  EXPECT_EQ(s.screen.cursorRow(), 7);
  EXPECT_EQ(s.screen.cursorColumn(), 1);
  EXPECT_TRUE(s.screen.cursorVisible());
}

TEST(ReportBreakOff, WrapsAtColumn80AndScrollsTheWholeScreenFromRow25) {
  struct Case {
    const char* name;
    int row;
    int breakRow;    // the row that holds "*Brea" at the end
    int closingRow;  // the row of the closing text at the end
    int scrolls;     // of the whole screen
  };
  const Case cases[] = {
      {"on row 5", 5, 5, 7, 0},
      {"on row 25", 25, 22, 24, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    FillRows(s.screen);
    s.screen.MoveCursor(c.row, 70);
    s.keys.Type("abcdef").Press({Key::kHome, ControlKey('C')}).Type("k");
    EXPECT_THROW(ReadLine(s.screen, s.keys, ""), BreakOff);
    EXPECT_EQ(ReportBreakOff(s.screen, s.keys), 0);

    std::string breakRow(kColumns, RowLetter(c.row));
    breakRow.replace(69, 11, "abcdef*Brea");
    const ScreenPicture picture = PictureOf(s.screen);
    EXPECT_EQ(picture.Row(c.breakRow), breakRow);
    // "k*" over the next row's letters, or over the blank row a scroll brought in.
    const std::string below =
        c.scrolls == 0 ? std::string(kColumns - 2, RowLetter(c.row + 1)) : std::string();
    EXPECT_EQ(picture.Row(c.breakRow + 1), "k*" + below);
    EXPECT_EQ(picture.Text(c.closingRow, 1, static_cast<int>(kClosingText.size())), kClosingText);
    EXPECT_EQ(picture.Row(1), std::string(kColumns, RowLetter(1 + c.scrolls)));
  }
}

TEST(ReportBreakOff, WithoutAConsoleWritesOnlyBreak) {
  Session s(/*console=*/false);
  s.screen.MoveCursor(5, 1);
  s.keys.Type("ab").Press({ControlKey('C')});
  EXPECT_THROW(ReadLine(s.screen, s.keys, ""), BreakOff);
  const std::size_t waits = s.keys.waits().size();

  EXPECT_EQ(ReportBreakOff(s.screen, s.keys), 0);
  EXPECT_TRUE(Shows(s.screen, ScreenPicture('n').Write(5, 1, "ab*Break*")));
  EXPECT_EQ(s.keys.waits().size(), waits);
  EXPECT_EQ(s.keys.pauses(), 0);
  EXPECT_EQ(s.keys.endings(), (std::vector<std::vector<std::string>>{{"*Break*"}}));
  EXPECT_EQ(s.screen.cursorRow(), 5);
  EXPECT_EQ(s.screen.cursorColumn(), 10);
}

TEST(LeaveScreen, RemovesAShownFunctionKeyLineAndShowsTheCursor) {
  Session s;
  FillRows(s.screen);
  s.screen.SetColors(14, 1);
  s.screen.MoveCursor(3, 1);
  s.keys.Press({ControlKey('T')}).Line("");
  EXPECT_EQ(ReadLine(s.screen, s.keys, ""), "");
  ASSERT_TRUE(s.screen.functionKeyLineShown());
  s.screen.SetColors(15, 4);

  LeaveScreen(s.screen);
  EXPECT_FALSE(s.screen.functionKeyLineShown());
  EXPECT_TRUE(s.screen.cursorVisible());
  EXPECT_TRUE(Shows(s.screen, LetteredRows().SetRow(kRows, "", "R")));
}

TEST(LeaveScreen, ShowsTheCursorWithTheShapeItHadAtTheStart) {
  const CursorShape atStart = TextScreen().cursorShape();
  {
    SCOPED_TRACE("break-off in insert mode");
    Session s;
    s.keys.Type("ab").Press({Key::kInsert}).Press({ControlKey('C')}).Type("k");
    EXPECT_THROW(ReadLine(s.screen, s.keys, ""), BreakOff);
    ReportBreakOff(s.screen, s.keys);
    EXPECT_TRUE(s.screen.cursorVisible());
    EXPECT_EQ(s.screen.cursorShape(), atStart);
  }
  {
    SCOPED_TRACE("Enter in insert mode, then a normal end");
    Session s;
    s.keys.Type("ab").Press({Key::kInsert}).Press({Key::kEnter});
    EXPECT_EQ(ReadLine(s.screen, s.keys, ""), "ab");
    LeaveScreen(s.screen);
    EXPECT_TRUE(s.screen.cursorVisible());
    EXPECT_EQ(s.screen.cursorShape(), atStart);
  }
}

TEST(LeaveScreen, LeavesRow25AloneWithoutTheFunctionKeyLine) {
  TextScreen screen;
  FillRows(screen);
  screen.SetColors(15, 4);
  LeaveScreen(screen);
  EXPECT_TRUE(Shows(screen, LetteredRows()));
  EXPECT_TRUE(screen.cursorVisible());
}

}  // namespace
}  // namespace partseek
