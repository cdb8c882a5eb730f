// Messages carry text from outside the program with its control characters
// made visible: a terminal type made of escape sequences, refused, shows as
// text on the terminal, which it neither retitles nor colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_support.hpp"

namespace partseek::e2e {
namespace {

class VisibleMessagesTest : public EndToEndTest {};

TEST_F(VisibleMessagesTest, AnUnknownTerminalTypeIsShownNotObeyed) {
  // A window title, then red text.
  auto session = StartProgram("\x1b]2;PWNED\a\x1b[31mRED");
  const std::string line = R"(partseek: terminal type '\x1b]2;PWNED\x07\x1b[31mRED': unknown)";
  const int length = static_cast<int>(line.size());
  // Whatever form the terminal type takes in it.
  const Screen pane = session->WaitFor(
      [&](const Screen& screen) {
        return screen.Row(1).starts_with("partseek: terminal type '") &&
               screen.Row(1).find("': unknown") != std::string::npos;
      },
      "the refusal on row 1");
  EXPECT_EQ(session->WaitForExit(), 1);
  EXPECT_EQ(pane.Text(1, 1, length), line);
  std::vector<int> coloured;
  for (int column = 1; column <= pane.width(); ++column) {
    const Cell& cell = pane.At(1, column);
    if (cell.foreground != kDefaultColour || cell.background != kDefaultColour || cell.bold ||
        cell.blink || cell.reverse) {
      coloured.push_back(column);
    }
  }
  EXPECT_EQ(coloured, std::vector<int>{}) << "the coloured columns of row 1";
  EXPECT_EQ(pane.Text(1, length + 1, pane.width() - length),
            std::string(static_cast<std::size_t>(pane.width() - length), ' '));
  // The capture above already showed what came after the title's sequence.
  EXPECT_EQ(session->PaneTitle(), session->PaneTitleBefore());
  EXPECT_TRUE(RestoredTerminal(*session));
}

}  // namespace
}  // namespace partseek::e2e
