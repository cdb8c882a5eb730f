// Splitting CSV text into rows and cells.
#include "find/stock_csv.hpp"

#include <algorithm>

namespace partseek::find {

// Cuts the text into rows from the front: rest_ holds what is still unread and shrinks with each
// cell taken. Next refills the one row_ it hands out, and notes its line before ReadQuoted can
// move line_ past breaks inside quotes. A separator at the very end of the text still opens a
// last, empty cell, while a final line break opens no further row.
const CsvRow* CsvReader::Next() {
  if (rest_.empty()) return nullptr;
  row_.cells.clear();
  row_.line = line_;
  const char ends[] = {separator_, '\n'};
  for (;;) {
    std::string& cell = row_.cells.emplace_back();
    const std::size_t blanks = rest_.find_first_not_of(" \t");
    if (blanks != std::string_view::npos && rest_[blanks] == '"') {
      rest_.remove_prefix(blanks + 1);
      ReadQuoted(cell);
    }
    const std::size_t end = rest_.find_first_of(std::string_view(ends, sizeof ends));
    std::string_view plain = rest_.substr(0, end);
    const bool rowEnds = end == std::string_view::npos || rest_[end] == '\n';
    // The CR of a CR LF line end is no part of the last cell.
    if (rowEnds && plain.ends_with('\r')) plain.remove_suffix(1);
    cell.append(plain);
    if (end == std::string_view::npos) {
      rest_ = {};
      return &row_;
    }
    rest_.remove_prefix(end + 1);
    if (rowEnds) {
      ++line_;
      return &row_;
    }
  }
}

// Expects rest_ to start just past the opening quote, and leaves it just past the closing one.
void CsvReader::ReadQuoted(std::string& cell) {
  for (;;) {
    const std::size_t quote = rest_.find('"');
    const std::string_view text = rest_.substr(0, quote);
    line_ += std::count(text.begin(), text.end(), '\n');
    cell.append(text);
    if (quote == std::string_view::npos) {
      rest_ = {};
      return;
    }
    rest_.remove_prefix(quote + 1);
    if (!rest_.starts_with('"')) return;
    cell += '"';
    rest_.remove_prefix(1);
  }
}

}  // namespace partseek::find
