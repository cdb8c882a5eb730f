// The capture parser follows the graphic state through the SGR sequences
// that tmux writes (only where the state changes, and across line ends) and
// the SO/SI shifts it writes around cells drawn in the line-drawing set.
#include "tests/e2e/screen_capture.hpp"

#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace partseek::e2e {
namespace {

// Marks a colour given in a form other than an index (direct RGB): no
// expected colour can match it.
constexpr int kOtherColour = -2;

// Unicode forms of the line-drawing set's characters, indexed from 0x60.
constexpr const char* kLineDrawing[] = {
    "\u25c6", "\u2592", "\u2409", "\u240c", "\u240d", "\u240a", "\u00b0", "\u00b1",
    "\u2424", "\u240b", "\u2518", "\u2510", "\u250c", "\u2514", "\u253c", "\u23ba",
    "\u23bb", "\u2500", "\u23bc", "\u23bd", "\u251c", "\u2524", "\u2534", "\u252c",
    "\u2502", "\u2264", "\u2265", "\u03c0", "\u2260", "\u00a3", "\u00b7"};

// What the next glyph is drawn with. ParseCapture keeps one of these for a whole capture, so a
// change lasts until another sequence undoes it. The colours and attributes are set by ApplySgr,
// lineDrawing by the shift bytes.
struct GraphicState {
  int foreground = kDefaultColour;
  int background = kDefaultColour;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool lineDrawing = false;
};

// Splits at each ';' and reads every field as a decimal number. An empty field counts as 0, so
// "1;33;44" gives {1, 33, 44} and an empty text gives {0}, which ApplySgr takes as a reset.
std::vector<int> SgrParameters(std::string_view text) {
  std::vector<int> parameters;
  std::size_t start = 0;
  // The comparison includes the size so that an empty text, or the empty field after a closing
  // ';', still yields its 0. After the last field start is size + 1, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    // A parameter with sub-parameters (4:3) counts by its first number.
    std::string_view field = text.substr(start, end - start);
    field = field.substr(0, field.find(':'));
    int value = 0;
    for (char c : field) {
      if (c < '0' || c > '9') throw std::runtime_error("bad SGR parameter in capture");
      value = value * 10 + (c - '0');
    }
    parameters.push_back(value);
    start = end + 1;
  }
  return parameters;
}

// Reads the colour of 38;... or 48;... starting at parameters[i]; moves i to
// the colour's last parameter.
int ExtendedColour(const std::vector<int>& parameters, std::size_t& i) {
  // For 38;5;11 with i at the 38, i moves by two and 11 is returned. A 5 with no index after it
  // falls through to the exception.
  if (i + 2 < parameters.size() && parameters[i + 1] == 5) {
    i += 2;
    return parameters[i];
  }
  if (i + 4 < parameters.size() && parameters[i + 1] == 2) {
    i += 4;
    return kOtherColour;
  }
  throw std::runtime_error("bad extended colour in capture");
}

// Applies the parameters from left to right, so a later one overrides an earlier one: 1;31;0 ends
// with the defaults.
void ApplySgr(std::string_view text, GraphicState& state) {
  const std::vector<int> parameters = SgrParameters(text);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const int p = parameters[i];
    if (p == 0) {
      // The reset spares the shift, which is not part of SGR. Without this, a reset inside a
      // shifted run would turn the rest of its lines back into letters.
      const bool lineDrawing = state.lineDrawing;
      state = GraphicState{};
      state.lineDrawing = lineDrawing;
    } else if (p == 1) {
      state.bold = true;
    } else if (p == 22) {
      state.bold = false;
    } else if (p == 5 || p == 6) {
      state.blink = true;
    } else if (p == 25) {
      state.blink = false;
    } else if (p == 7) {
      state.reverse = true;
    } else if (p == 27) {
      state.reverse = false;
    } else if (p >= 30 && p <= 37) {
      state.foreground = p - 30;
    } else if (p == 38) {
      // ExtendedColour moves i past the colour's own numbers. Otherwise the 5 and the 1 of 38;5;1
      // would be read next as blink and bold.
      state.foreground = ExtendedColour(parameters, i);
    } else if (p == 39) {
      state.foreground = kDefaultColour;
    } else if (p >= 40 && p <= 47) {
      state.background = p - 40;
    } else if (p == 48) {
      state.background = ExtendedColour(parameters, i);
    } else if (p == 49) {
      state.background = kDefaultColour;
    } else if (p >= 90 && p <= 97) {
      // The bright colours follow the eight plain ones: 93 gives 11, the same index as 38;5;11.
      state.foreground = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      state.background = p - 100 + 8;
    }
    // Dim, italics, underline, hidden, strike-through and overline change
    // nothing the program draws with, so they are passed over.
  }
}

// The byte count of a character, told from its lead byte alone: 0xe2 gives 3. A continuation byte
// (0x80 to 0xbf) cannot lead and throws, as does 0xf8 or above.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xe0) == 0xc0) return 2;
  if ((lead & 0xf0) == 0xe0) return 3;
  if ((lead & 0xf8) == 0xf0) return 4;
  throw std::runtime_error("bad UTF-8 in capture");
}

}  // namespace

Screen::Screen(int width, int height, std::vector<Cell> cells, Cursor cursor)
    : width_(width), height_(height), cells_(std::move(cells)), cursor_(cursor) {
  // The signs are tested first, since a negative size would become a huge one in the casts. The
  // exact cell count is what lets At index without a further check.
  if (width_ < 0 || height_ < 0 ||
      cells_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    throw std::invalid_argument("screen cells do not match its size");
  }
}

// Cells lie row after row, so in a screen 3 wide, (2, 2) is index 1 * 3 + 1 = 4. Row, Text and
// Window all read through here and so throw for a cell outside.
const Cell& Screen::At(int row, int column) const {
  if (row < 1 || row > height_ || column < 1 || column > width_) {
    throw std::out_of_range("cell " + std::to_string(row) + "," + std::to_string(column) +
                            " is outside the screen");
  }
  return cells_[static_cast<std::size_t>((row - 1) * width_ + (column - 1))];
}

std::string Screen::Row(int row) const { return Text(row, 1, width_); }

std::string Screen::Text(int row, int column, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) text += At(row, c).glyph;
  return text;
}

std::string Screen::Dump() const {
  std::ostringstream out;
  for (int row = 1; row <= height_; ++row) {
    out << (row < 10 ? " " : "") << row << "|" << Row(row) << "|\n";
  }
  out << "cursor at row " << cursor_.row << ", column " << cursor_.column << ", "
      << (cursor_.visible ? "visible" : "hidden") << "\n";
  return out.str();
}

// Copies the cells in the row order the constructor expects. A window reaching over the edge
// throws from At and is not clipped.
Screen Screen::Window(int row, int column, int height, int width) const {
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>(height) * static_cast<std::size_t>(width));
  for (int r = row; r < row + height; ++r) {
    for (int c = column; c < column + width; ++c) cells.push_back(At(r, c));
  }
  // With the window's corner at (2, 2), a cursor at (3, 4) becomes (2, 3). It is not clamped, so a
  // cursor outside the window keeps coordinates outside it.
  Cursor cursor = cursor_;
  cursor.row -= row - 1;
  cursor.column -= column - 1;
  return Screen(width, height, std::move(cells), cursor);
}

// Row and column count from 0 here. Each glyph and each padding cell is appended in order, so
// cells.size() stays row * width + column, and no cell needs its position stored.
Screen ParseCapture(std::string_view raw, int width, int height, Cursor cursor) {
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  GraphicState state;
  int row = 0;
  int column = 0;
  auto endRow = [&] {
    // A row that tmux ends early holds only untouched cells after its end.
    for (; column < width; ++column) cells.emplace_back();
    ++row;
    column = 0;
  };

  std::size_t i = 0;
  // Reading stops once all the rows are complete; what follows them is neither parsed nor checked.
  while (i < raw.size() && row < height) {
    const unsigned char byte = static_cast<unsigned char>(raw[i]);
    if (byte == '\n') {
      endRow();
      ++i;
    } else if (byte == 0x1b) {
      if (i + 1 >= raw.size() || raw[i + 1] != '[') {
        throw std::runtime_error("escape sequence other than CSI in capture");
      }
      // Parameter bytes lie below 0x40, so the scan stops at the sequence's final byte. Only 'm'
      // is accepted there, and the text between '[' and 'm' goes to ApplySgr.
      std::size_t end = i + 2;
      while (end < raw.size() && (raw[end] < 0x40 || raw[end] > 0x7e)) ++end;
      if (end >= raw.size() || raw[end] != 'm') {
        throw std::runtime_error("CSI sequence other than SGR in capture");
      }
      ApplySgr(raw.substr(i + 2, end - (i + 2)), state);
      i = end + 1;
    } else if (byte == 0x0e || byte == 0x0f) {
      state.lineDrawing = byte == 0x0e;
      ++i;
    } else {
      const std::size_t length = Utf8Length(byte);
      if (i + length > raw.size()) throw std::runtime_error("cut UTF-8 in capture");
      // Tested only when a glyph arrives, so a row of exactly width glyphs followed by a line end
      // passes.
      if (column >= width) {
        throw std::runtime_error("capture row " + std::to_string(row + 1) + " is wider than " +
                                 std::to_string(width) + " columns");
      }
      Cell cell{std::string(raw.substr(i, length)),
                state.foreground,
                state.background,
                state.bold,
                state.blink,
                state.reverse};
      // 'q' is 0x71, entry 17 of the table, a horizontal line. Glyphs of several bytes start at
      // 0x80 or above and stay as they are under a shift.
      if (state.lineDrawing && byte >= 0x60 && byte <= 0x7e) cell.glyph = kLineDrawing[byte - 0x60];
      cells.push_back(std::move(cell));
      ++column;
      i += length;
    }
  }
  // Closes a last row that has no line end. An empty one is not counted, as column is still 0
  // then.
  if (column > 0 && row < height) endRow();
  if (row < height) {
    throw std::runtime_error("capture has " + std::to_string(row) + " rows, expected " +
                             std::to_string(height));
  }
  return Screen(width, height, std::move(cells), cursor);
}

}  // namespace partseek::e2e
