// The program from the main menu to its end: the reply 6, the break-off with
// Ctrl+C, a run-time failure and its report, and the function-key line that
// makes the next main menu fail.
#include <gtest/gtest.h>

#include "tests/model_picture.hpp"
#include "tests/program_run.hpp"
#include "tests/report_line.hpp"
#include "tests/screen_goldens.hpp"

namespace partseek {
namespace {

using testing::ClearedScreen;
using testing::kFunctionKeyRow;
using testing::PictureOf;
using testing::ProgramRun;
using testing::ScreenPicture;
using testing::Shows;

TEST(Program, ReplySixClearsTheScreenToBlueAndEnds) {
  for (const char* reply : {"6", "6abc", " 6 ", "6.0", "&O6"}) {
    SCOPED_TRACE(reply);
    ProgramRun run;
    run.keyboard.Line("").Line(reply);
    const ProgramEnd end = run.Start();
    EXPECT_EQ(end.status, 0);
    EXPECT_TRUE(end.reportLine.empty());
    EXPECT_TRUE(Shows(run.screen, ClearedScreen()));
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
  const ScreenPicture picture = PictureOf(run.screen);
  EXPECT_EQ(picture.Text(16, 41, 9), "12*Break*");
  // "*Break*" keeps the colours of the cells it covers: the field ends at
  // column 42, the panel follows.
  EXPECT_EQ(picture.ColourRow(16).substr(41, 2), "Ww");
  EXPECT_EQ(picture.Text(17, 1, 31), "Hit any key to return to system");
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
  const ScreenPicture picture = PictureOf(run.screen);
  EXPECT_EQ(picture.Text(18, 1, static_cast<int>(end.reportLine.size())), end.reportLine);
  EXPECT_EQ(picture.Text(19, 1, 19), std::string(19, ' '));
  EXPECT_EQ(picture.Text(20, 1, 31), "Hit any key to return to system");
  EXPECT_EQ(run.screen.cursorRow(), 21);
  EXPECT_EQ(run.screen.cursorColumn(), 1);
  // The report's cells keep their colours: cyan background, then the shadow.
  EXPECT_EQ(picture.ColourRow(18)[0], 'c');
  EXPECT_EQ(picture.ColourRow(18)[21], 'k');
  EXPECT_TRUE(run.keyboard.finished());
}

TEST(Program, FailureWithRedirectedInputWaitsForNoKey) {
  ProgramRun run(/*console=*/false);
  run.keyboard.Line("").Line("1E309");
  const ProgramEnd end = run.Start();
  EXPECT_EQ(end.status, 255);
  EXPECT_EQ(run.keyboard.pauses(), 0);
  EXPECT_EQ(PictureOf(run.screen).Text(20, 1, 31), std::string(31, ' '));
}

TEST(Program, FunctionKeyLineMakesTheNextMainMenuFail) {
  ProgramRun run;
  run.keyboard.Line("").Press({ControlKey('T')}).Line("7").Line("").Type("k");
  const ProgramEnd end = run.Start();
  EXPECT_EQ(end.status, 255);
  EXPECT_EQ(end.reportLine.substr(0, 25), "Illegal function call in ");
  // The notice drew the function-key line again on row 25 when it cleared.
  ASSERT_GE(run.keyboard.waits().size(), 4u);
  const TextScreen& notice = run.keyboard.waits()[3];
  EXPECT_EQ(PictureOf(notice).Row(25), kFunctionKeyRow);
  // At the end the line is removed again.
  EXPECT_FALSE(run.screen.functionKeyLineShown());
  EXPECT_EQ(PictureOf(run.screen).Row(25), "");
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
