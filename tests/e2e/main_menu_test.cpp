// The main menu as the terminal shows it: every cell's glyph and colours and
// the cursor waiting in the input field, on a sixteen-colour and on an
// eight-colour terminal type; the reply's echo over the panel and past the
// right edge, and the length limit of the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

struct TerminalType {
  const char* term;
  ColourDepth depth;
};

std::ostream& operator<<(std::ostream& out, const TerminalType& type) { return out << type.term; }

class MainMenuTest : public EndToEndTestWithParam<TerminalType> {};

TEST_P(MainMenuTest, ShowsEveryCellAndWaitsInTheField) {
  auto session = StartProgram(GetParam().term);
  ReachMainMenu(*session);
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the main menu", GetParam().depth);
}

INSTANTIATE_TEST_SUITE_P(Terminals, MainMenuTest,
                         ::testing::Values(TerminalType{"xterm-256color", ColourDepth::kSixteen},
                                           TerminalType{"screen", ColourDepth::kEight}),
                         [](const ::testing::TestParamInfo<TerminalType>& info) {
                           return info.param.depth == ColourDepth::kSixteen ? "SixteenColours"
                                                                            : "EightColours";
                         });

// The echo keeps the field's colours, 15 on 1, over the panel to its right;
// cells a deletion leaves behind are blanked in the same colours.
TEST_F(EndToEndTest, ReplyRunsOnOverThePanelInTheFieldColours) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText("123456789");
  AwaitScreen(*session, MainMenu("123456789"), Cursor{16, 50, true}, "the long reply");
  session->SendKeys({"BSpace", "BSpace", "BSpace"});
  AwaitScreen(*session, MainMenu("123456   "), Cursor{16, 47, true}, "the shortened reply");
}

// Past column 80 the reply goes on at column 1 of the next row.
TEST_F(EndToEndTest, ReplyPastColumn80ContinuesOnTheNextRow) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText(std::string(45, '7'));
  ScreenPicture screen = MainMenu(std::string(40, '7'));
  screen.Paint(17, 1, std::string(5, '7'), 'W');
  AwaitScreen(*session, screen, Cursor{17, 6, true}, "the reply over two rows");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, InvalidSelectionNotice(), kInvalidSelectionCursor,
              "the invalid selection notice");
}

// 255 characters fill the line, from row 16, column 41 to row 19, column
// 55; the 256th is refused with the bell and changes nothing.
TEST_F(EndToEndTest, LineHoldsAtMost255Characters) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText(std::string(255, '7'));
  ScreenPicture full = MainMenu(std::string(40, '7'));
  full.Paint(17, 1, std::string(80, '7'), 'W');
  full.Paint(18, 1, std::string(80, '7'), 'W');
  full.Paint(19, 1, std::string(55, '7'), 'W');
  AwaitScreen(*session, full, Cursor{19, 56, true}, "the full line");

  session->StartRecordingOutput();
  session->SendText("7");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, InvalidSelectionNotice(), kInvalidSelectionCursor,
              "the invalid selection notice");
  session->SendKeys({"Enter"});
  WaitForTexts(*session, MainMenu(), kMainMenuCursor, "the main menu");
  // The redrawn menu's text marks the end of what came before it: the
  // refused key's bell and the notice's.
  const std::string output = session->RecordedOutputUpTo("potenteometer");
  EXPECT_EQ(std::count(output.begin(), output.end(), '\a'), 2);
}

}  // namespace
}  // namespace partseek::e2e
