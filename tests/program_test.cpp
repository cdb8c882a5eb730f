// The program from the main menu to its end: the reply 6, the break-off with
// Ctrl+C, a run-time failure and its report, and the function-key line that
// makes the next main menu fail.
#include <gtest/gtest.h>

#include "tests/golden_screen.hpp"
#include "tests/program_run.hpp"
#include "tests/report_line.hpp"

namespace partseek {
namespace {

using testing::GoldenScreen;
using testing::ProgramRun;
using testing::RowText;

TEST(Program, ReplySixClearsTheScreenToBlueAndEnds) {
  for (const char* reply : {"6", "6abc", " 6 ", "6.0", "&O6"}) {
    SCOPED_TRACE(reply);
    ProgramRun run;
    run.keyboard.Line("").Line(reply);
    const ProgramEnd end = run.Start();
    EXPECT_EQ(end.status, 0);
    EXPECT_TRUE(end.reportLine.empty());
    GoldenScreen(15, 1).ExpectMatches(run.screen);
    EXPECT_TRUE(run.screen.cursorVisible());
    EXPECT_EQ(run.screen.cursorRow(), 1);
    EXPECT_EQ(run.screen.cursorColumn(), 1);
    EXPECT_TRUE(run.keyboard.finished());
  }
}

TEST(Program, BreakOffWritesBreakAfterTheTypedTextAndEndsWithStatusZero) {
  ProgramRun run;
  run.keyboard.Line("").Type("12").Press({Key::kHome, ControlKey('C'), Key::kEnd}).Type("x");
  const ProgramEnd end = run.Start();
  EXPECT_EQ(end.status, 0);
  EXPECT_TRUE(end.reportLine.empty());
  EXPECT_EQ(RowText(run.screen, 16).substr(40, 9), "12*Break*");
  // "*Break*" keeps the colours of the cells it covers: the field ends at
  // column 42, the panel follows.
  EXPECT_EQ(run.screen.cell(16, 42).background, 1);
  EXPECT_EQ(run.screen.cell(16, 43).background, 7);
  EXPECT_EQ(RowText(run.screen, 17).substr(0, 31), "Hit any key to return to system");
  EXPECT_EQ(run.keyboard.pauses(), 1);
  EXPECT_GE(run.keyboard.discarded(), 1u);  // End, typed with Ctrl+C, is dropped
  EXPECT_TRUE(run.keyboard.finished());     // the key wait took "x"
}

TEST(Program, OverflowAtTheMenuEndsWithTheFailureReport) {
  ProgramRun run;
  run.keyboard.Line("").Line("1E309").Type("k");
  const ProgramEnd end = run.Start();
  EXPECT_EQ(end.status, 255);
  EXPECT_EQ(testing::FailureLineMessage(end.reportLine), "Overflow") << end.reportLine;
  // The reply ended on row 16, so the report starts on row 18; an empty row,
  // then the closing text.
  EXPECT_EQ(RowText(run.screen, 18).substr(0, end.reportLine.size()), end.reportLine);
  EXPECT_EQ(RowText(run.screen, 19).substr(0, 19), std::string(19, ' '));
  EXPECT_EQ(RowText(run.screen, 20).substr(0, 31), "Hit any key to return to system");
  EXPECT_EQ(run.screen.cursorRow(), 21);
  EXPECT_EQ(run.screen.cursorColumn(), 1);
  // The report's cells keep their colours: cyan background, then the shadow.
  EXPECT_EQ(run.screen.cell(18, 1).background, 3);
  EXPECT_EQ(run.screen.cell(18, 22).background, 0);
  EXPECT_TRUE(run.keyboard.finished());
}

TEST(Program, FailureWithRedirectedInputWaitsForNoKey) {
  ProgramRun run(/*console=*/false);
  run.keyboard.Line("").Line("1E309");
  const ProgramEnd end = run.Start();
  EXPECT_EQ(end.status, 255);
  EXPECT_EQ(run.keyboard.pauses(), 0);
  EXPECT_EQ(RowText(run.screen, 20).substr(0, 31), std::string(31, ' '));
}

TEST(Program, FunctionKeyLineMakesTheNextMainMenuFail) {
  ProgramRun run;
  run.keyboard.Line("").Press({ControlKey('T')}).Line("7").Line("").Type("k");
  const ProgramEnd end = run.Start();
  EXPECT_EQ(end.status, 255);
  EXPECT_EQ(end.reportLine.substr(0, 25), "Illegal function call in ");
  // The notice drew the function-key line again on row 25 when it cleared.
  const TextScreen& notice = run.keyboard.waits()[3];
  EXPECT_EQ(RowText(notice, 25).substr(0, 18), "1       2       3 ");
  // At the end the line is removed again.
  EXPECT_FALSE(run.screen.functionKeyLineShown());
  EXPECT_EQ(RowText(run.screen, 25), std::string(kColumns, ' '));
}

TEST(Program, SecondCtrlTHidesTheLineAgainAndTheMenuCarriesOn) {
  ProgramRun run;
  run.keyboard.Line("")
      .Press({ControlKey('T')})
      .Press({ControlKey('T')})
      .Line("7")
      .Line("")
      .Line("6");
  const ProgramEnd end = run.Start();
  EXPECT_EQ(end.status, 0);
}

}  // namespace
}  // namespace partseek
