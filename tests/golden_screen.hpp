// An expected screen painted region by region, as a finished screen is
// described, also as it stands after scrolls, and compared with the model
// cell by cell, colours included; and a row as text, for checks of the
// characters alone.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/text_screen.hpp"

namespace partseek::testing {

// The characters of a row as one string of codes.
inline std::string RowText(const TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) {
    text += static_cast<char>(screen.cell(row, column).character);
  }
  return text;
}

// A text with blanks after it up to the width of a row.
inline std::string Padded(std::string text) {
  text.resize(kColumns, ' ');
  return text;
}

class GoldenScreen {
 public:
  // Every cell a blank in the given colours.
  GoldenScreen(int foreground, int background) {
    Fill(1, kRows, 1, kColumns, ' ', foreground, background);
  }

  // The text from (row, column) on, in the colours.
  GoldenScreen& Paint(int row, int column, std::string_view text, int foreground, int background) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      At(row, column + static_cast<int>(i)) =
          Colour(static_cast<std::uint8_t>(text[i]), foreground, background);
    }
    return *this;
  }
  // Rows and columns inclusive, all one character.
  GoldenScreen& Fill(int firstRow, int lastRow, int firstColumn, int lastColumn,
                     std::uint8_t character, int foreground, int background) {
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        At(row, column) = Colour(character, foreground, background);
      }
    }
    return *this;
  }

  // Reports the first differing cells with their position.
  void ExpectMatches(const TextScreen& screen) const {
    int differences = 0;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& want = cells_[row - 1][column - 1];
        const Cell& got = screen.cell(row, column);
        if (want == got) continue;
        if (++differences <= 10) {
          ADD_FAILURE() << "row " << row << ", column " << column << ": expected " << Describe(want)
                        << ", got " << Describe(got) << "\n  row text: [" << RowText(screen, row)
                        << "]";
        }
      }
    }
    EXPECT_EQ(differences, 0) << "cells differ";
  }

 private:
  static Cell Colour(std::uint8_t character, int foreground, int background) {
    return Cell{character, static_cast<std::uint8_t>(foreground % 16),
                static_cast<std::uint8_t>(background % 8), foreground >= 16};
  }
  static std::string Describe(const Cell& cell) {
    std::string text = "code ";
    text += std::to_string(cell.character);
    text += " in ";
    text += std::to_string(cell.foreground);
    text += " on ";
    text += std::to_string(cell.background);
    if (cell.blink) text += " blinking";
    return text;
  }
  Cell& At(int row, int column) { return cells_[row - 1][column - 1]; }

  Cell cells_[kRows][kColumns];
};

// Paints rows 1 to 24 `scrolls` rows higher than given, dropping what goes
// off the top; row 25 never moves.
class Scrolled {
 public:
  Scrolled(GoldenScreen& golden, int scrolls) : golden_(golden), scrolls_(scrolls) {}

  Scrolled& Paint(int row, int column, std::string_view text, int foreground, int background) {
    const int at = Moved(row);
    if (at >= 1) golden_.Paint(at, column, text, foreground, background);
    return *this;
  }
  Scrolled& Fill(int firstRow, int lastRow, int firstColumn, int lastColumn, std::uint8_t character,
                 int foreground, int background) {
    for (int row = firstRow; row <= lastRow; ++row) {
      const int at = Moved(row);
      if (at >= 1) golden_.Fill(at, at, firstColumn, lastColumn, character, foreground, background);
    }
    return *this;
  }

 private:
  int Moved(int row) const { return row == kRows ? row : row - scrolls_; }

  GoldenScreen& golden_;
  int scrolls_;
};

}  // namespace partseek::testing
