// The rows of a CSV stock list: cells split by a comma or a semicolon,
// quoted as RFC 4180 quotes them ("" for a quote in a quoted cell, line
// breaks inside quotes kept in the cell), rows ended by LF or CR LF, each
// row with the line it starts on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace partseek::find {

struct CsvRow {
  std::vector<std::string> cells;  // unquoted
  long line;                       // of its first byte, counted from 1
};

// Reads the rows of the text one at a time. A quoted cell may have blanks
// before its opening and after its closing quote, as some writers put a
// blank after each separator; text after a closing quote joins the cell,
// and a quote that is never closed runs to the end of the text.
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator) : rest_(text), separator_(separator) {}

  // The next row, or nullptr at the end of the text. The row stays valid
  // until the next call. An empty line is a row of one empty cell.
  const CsvRow* Next();

 private:
  // Appends a quoted cell's text up to its closing quote, which it takes.
  void ReadQuoted(std::string& cell);

  std::string_view rest_;
  char separator_;
  long line_ = 1;
  CsvRow row_;
};

}  // namespace partseek::find
