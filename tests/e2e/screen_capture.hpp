// One picture of the pane as cells: glyph, colours and attributes per cell,
// parsed from the output of `tmux capture-pane -p -e -N`, plus the cursor.
// Rows and columns count from 1, top left, as the program's screens are
// described.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace partseek::e2e {

inline constexpr int kDefaultColour = -1;

struct Cell {
  std::string glyph = " ";          // one character, UTF-8
  int foreground = kDefaultColour;  // terminal colour index, or kDefaultColour
  int background = kDefaultColour;  // terminal colour index, or kDefaultColour
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  bool operator==(const Cell&) const = default;
};

struct Cursor {
  int row = 0;
  int column = 0;
  bool visible = false;

  bool operator==(const Cursor&) const = default;
};

class Screen {
 public:
  Screen() = default;
  Screen(int width, int height, std::vector<Cell> cells, Cursor cursor);

  int width() const { return width_; }
  int height() const { return height_; }
  const Cursor& cursor() const { return cursor_; }
  const Cell& At(int row, int column) const;

  // The glyphs of one row, all columns.
  std::string Row(int row) const;
  // The glyphs of `length` cells of a row from `column`.
  std::string Text(int row, int column, int length) const;
  // Every row, numbered, then the cursor: for failure messages.
  std::string Dump() const;

  // The part of `height` rows by `width` columns whose top left cell is at
  // (row, column); the cursor is moved into its coordinates.
  Screen Window(int row, int column, int height, int width) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
  Cursor cursor_;
};

// Parses `height` rows of `capture-pane -p -e -N` output into cells. The
// graphic state carries over line ends, as tmux writes it only where it
// changes. Throws std::runtime_error on output it cannot place: a row
// wider than `width`, too few rows, or a malformed escape sequence.
Screen ParseCapture(std::string_view raw, int width, int height, Cursor cursor);

}  // namespace partseek::e2e
