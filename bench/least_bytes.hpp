// The least bytes a terminal needs to be brought from the picture it shows
// to the model's cells: for every run of changed cells one cursor move to
// where it starts, each cell's glyph in UTF-8, and one colour sequence
// wherever the colour differs from the one set last. Only cells whose
// content differs from the picture count; what the terminal could save on
// top (clearing, erasing a line, scrolling a region) is not taken into
// account, so a good renderer can go below this count.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "console/text_screen.hpp"
#include "host/cp437.hpp"

namespace bench {

class LeastBytes {
 public:
  // The terminal starts cleared, in the model's first colours (7 on 0),
  // with the cursor at the top left.
  LeastBytes() = default;

  // The bytes to show `screen`; the terminal then shows it.
  std::size_t Update(const partseek::TextScreen& screen) {
    std::size_t bytes = 0;
    for (int row = 1; row <= partseek::kRows; ++row) {
      for (int column = 1; column <= partseek::kColumns; ++column) {
        const partseek::Cell& cell = screen.cell(row, column);
        partseek::Cell& shown = picture_[Index(row, column)];
        if (cell == shown) continue;
        if (row != row_ || column != column_) bytes += CursorMoveBytes(row, column);
        bytes += ColorChangeBytes(cell);
        bytes += partseek::host::GlyphUtf8(cell.character).size();
        shown = cell;
        // Past column 80 the terminal's automatic margin carries on at the
        // start of the next row, so a run may go on there without a move.
        row_ = column == partseek::kColumns ? row + 1 : row;
        column_ = column == partseek::kColumns ? 1 : column + 1;
      }
    }
    return bytes;
  }

  // ESC [ row ; column H, each number left out where it is 1.
  static std::size_t CursorMoveBytes(int row, int column) {
    std::size_t bytes = 3;  // ESC [ H
    if (row != 1 || column != 1) bytes += Digits(row == 1 ? 0 : row);
    if (column != 1) bytes += 1 + Digits(column);
    return bytes;
  }

 private:
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * partseek::kColumns + column - 1);
  }
  static std::size_t Digits(int n) { return n == 0 ? 0 : std::to_string(n).size(); }

  // One select-graphic-rendition sequence naming only what changes:
  // foreground 30-37 or bright 90-97, background 40-47, blink 5 or 25.
  std::size_t ColorChangeBytes(const partseek::Cell& cell) {
    std::string parameters;
    auto add = [&parameters](int n) {
      if (!parameters.empty()) parameters += ';';
      parameters += std::to_string(n);
    };
    if (cell.foreground != color_.foreground)
      add(cell.foreground < 8 ? 30 + cell.foreground : 90 + cell.foreground - 8);
    if (cell.background != color_.background) add(40 + cell.background);
    if (cell.blink != color_.blink) add(cell.blink ? 5 : 25);
    color_.foreground = cell.foreground;
    color_.background = cell.background;
    color_.blink = cell.blink;
    return parameters.empty() ? 0 : 3 + parameters.size();  // ESC [ ... m
  }

  std::array<partseek::Cell, partseek::kRows * partseek::kColumns> picture_{};
  partseek::Cell color_{};
  int row_ = 1;
  int column_ = 1;
};

}  // namespace bench
