// The screen filled with a letter of its own on each row, row 1 'A' to row
// 25 'Y', so that a scroll, or a cell written by mistake, shows in the
// picture.
#pragma once

#include <string>

#include "console/text_screen.hpp"

namespace partseek::testing {

inline char RowLetter(int row) { return static_cast<char>('A' + row - 1); }

// Every row its letter across all 80 columns, in the colours in force.
inline void FillRows(TextScreen& screen) {
  for (int row = 1; row <= kRows; ++row) {
    screen.MoveCursor(row, 1);
    screen.PrintText(std::string(kColumns, RowLetter(row)), false);
  }
}

}  // namespace partseek::testing
