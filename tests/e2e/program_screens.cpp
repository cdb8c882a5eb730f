// The request for room is the one screen that is not 80 x 25, so it is
// checked on the pane itself, row by row.
#include "tests/e2e/program_screens.hpp"

#include <string>

namespace partseek::e2e {

bool AsksForRoom(const Screen& pane) {
  const std::string lines[] = {"Make the terminal at least 80 x 25 (now " +
                                   std::to_string(pane.width()) + " x " +
                                   std::to_string(pane.height()) + ")",
                               "Ctrl+C ends the program"};
  for (int row = 1; row <= pane.height(); ++row) {
    // Each line cut at the terminal's width; the rows below it blank.
    std::string expected = row <= 2 ? lines[row - 1] : std::string();
    expected.resize(static_cast<std::size_t>(pane.width()), ' ');
    if (pane.Row(row) != expected) return false;
  }
  return true;
}

}  // namespace partseek::e2e
