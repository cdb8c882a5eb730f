// The request for room, and the report that takes its place at the end, are
// the screens that are not 80 x 25, so they are checked on the pane itself,
// row by row.
#include "tests/e2e/program_screens.hpp"

#include <string>
#include <vector>

namespace partseek::e2e {

namespace {

// The pane holds `rows` from the top, each padded to the width, and blank
// rows below them.
bool ShowsRows(const Screen& pane, const std::vector<std::string>& rows) {
  for (int row = 1; row <= pane.height(); ++row) {
    const auto index = static_cast<std::size_t>(row - 1);
    std::string expected = index < rows.size() ? rows[index] : std::string();
    expected.resize(static_cast<std::size_t>(pane.width()), ' ');
    if (pane.Row(row) != expected) return false;
  }
  return true;
}

std::vector<std::string> WrappedRows(const Screen& pane, const std::vector<std::string>& report) {
  const auto width = static_cast<std::size_t>(pane.width());
  std::vector<std::string> rows;
  for (const std::string& line : report) {
    std::size_t from = 0;
    do {
      rows.push_back(line.substr(from, width));
      from += width;
    } while (from < line.size());
  }
  return rows;
}

}  // namespace

bool AsksForRoom(const Screen& pane) {
  // Each line cut at the terminal's width.
  std::vector<std::string> rows = {"Make the terminal at least 80 x 25 (now " +
                                       std::to_string(pane.width()) + " x " +
                                       std::to_string(pane.height()) + ")",
                                   "Ctrl+C ends the program"};
  for (std::string& row : rows) row = row.substr(0, static_cast<std::size_t>(pane.width()));
  return ShowsRows(pane, rows);
}

int EndingRows(const Screen& pane, const std::vector<std::string>& report) {
  return static_cast<int>(WrappedRows(pane, report).size());
}

bool ShowsEnding(const Screen& pane, const std::vector<std::string>& report) {
  return ShowsRows(pane, WrappedRows(pane, report));
}

}  // namespace partseek::e2e
