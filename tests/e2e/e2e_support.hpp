// What every end-to-end test does: start the built program in its own tmux
// server, get to the main menu, and wait for whole screens.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/captured_picture.hpp"
#include "tests/e2e/screen_capture.hpp"
#include "tests/e2e/tmux_session.hpp"

namespace partseek::e2e {

// Skips the test when tmux is missing: nothing here can run without it.
class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Starts the program on a terminal of that type and size.
  static std::unique_ptr<TmuxSession> StartProgram(std::string term = "xterm-256color",
                                                   int width = kColumns, int height = kRows);
};

template <typename Param>
class EndToEndTestWithParam : public EndToEndTest, public ::testing::WithParamInterface<Param> {};

// The 25 x 80 screen inside the pane: centred on a larger pane, the whole
// pane otherwise.
Screen ProgramScreen(const Screen& pane);

// Waits for the title screen, which must come first, and returns its golden
// with the title bar and the notice line read from the screen: their
// wording is the program's own, only their place is fixed.
ScreenPicture AwaitTitleScreen(TmuxSession& session);

// The way into every test: the title screen first, then ENTER, then the
// main menu. Throws SessionFailure when the main menu comes without the
// title screen before it.
void ReachMainMenu(TmuxSession& session);

// At the main menu: replies 7 and waits for the invalid selection notice.
void ChooseInvalidSelection(TmuxSession& session);

// Reaches the main menu and switches the function-key line on with Ctrl+T;
// returns the menu as it then stands, the line on row 25.
ScreenPicture ShowFunctionKeyLineAtMainMenu(TmuxSession& session);

// Waits until the program's screen shows the texts of `expected` and, if
// given, the cursor there: for a screen on the way to the one a test checks.
Screen WaitForTexts(TmuxSession& session, const ScreenPicture& expected,
                    std::optional<Cursor> cursor, std::string_view what);

// Waits until the program's screen is `expected` in every cell, glyphs and
// colours, with the cursor as given, and returns it. Throws SessionFailure,
// with the differing rows, when that screen does not come within the bound.
Screen AwaitScreen(TmuxSession& session, const ScreenPicture& expected,
                   std::optional<Cursor> cursor, std::string_view what,
                   ColourDepth depth = ColourDepth::kSixteen);

// Waits until row `row` of the program's screen holds the failure line
// "<message> in module PARTSEEK at address XXXX:XXXX" alone, whatever the
// address, and returns that line.
std::string AwaitReportedFailure(TmuxSession& session, int row, std::string_view message);

// Waits for the request for room on a pane of that size.
void AwaitRequestForRoom(TmuxSession& session, int width, int height);
// Waits for the report in its place (ShowsEnding) on a pane of that size;
// returns that capture.
Screen AwaitEnding(TmuxSession& session, int width, int height,
                   const std::vector<std::string>& report);

// Writes over the whole pane through its terminal `device`, as another
// program would behind the program's back, leaving `line` at the top left,
// and waits until the pane shows it: only a repaint of the whole screen
// brings the program's picture back.
void Scribble(TmuxSession& session, const std::string& device, std::string_view line);

// The terminal settings after the run equal those before it.
::testing::AssertionResult RestoredTerminal(TmuxSession& session);

}  // namespace partseek::e2e
