// The screen filled with a letter of its own on each row, row 1 'A' to row
// 25 'Y', so that a scroll, or a cell written by mistake, shows in the
// picture; and its golden.
#pragma once

#include <string>

#include "console/text_screen.hpp"
#include "tests/screen_picture.hpp"

namespace partseek::testing {

inline char RowLetter(int row) { return static_cast<char>('A' + row - 1); }

// Every row its letter across all 80 columns, in the colours in force.
inline void FillRows(TextScreen& screen) {
  for (int row = 1; row <= kRows; ++row) {
    screen.MoveCursor(row, 1);
    screen.PrintText(std::string(kColumns, RowLetter(row)), false);
  }
}

// The rows FillRows writes in 7 on 0, after rows 1 to 24 scrolled `scrolls`
// times, the rows coming in at the bottom blank in the colours of `letter`.
inline ScreenPicture LetteredRows(int scrolls = 0, char letter = 'n') {
  ScreenPicture picture('n');
  for (int row = 1; row <= kRows; ++row)
    picture.SetRow(row, std::string(kColumns, RowLetter(row)), "n");
  return picture.Scroll(scrolls, letter);
}

}  // namespace partseek::testing
