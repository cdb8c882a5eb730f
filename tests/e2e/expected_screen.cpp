// Colour numbers are turned into terminal colour indexes here, once: the
// text colours are numbered blue-first (1 blue, 4 red) while the terminal's
// are red-first, so 1 and 4, 3 and 6, and their bright forms swap.
#include "tests/e2e/expected_screen.hpp"

#include <sstream>
#include <stdexcept>

namespace partseek::e2e {
namespace {

// The table must keep two patterns. Entries 0 to 7 stay within 0 to 7, as the backgrounds need,
// and each entry from 8 on is the one eight places earlier plus 8. ToTerminal relies on the second
// when it splits a bright colour into base colour and bold.
constexpr std::array<int, 16> kTerminalIndex = {0, 4,  2,  6,  1, 5,  3,  7,
                                                8, 12, 10, 14, 9, 13, 11, 15};
// Limits only the lines written out; the count in the report's heading still covers every
// differing cell.
constexpr int kMaxListedCells = 20;

// Expected colours in the form a captured cell has them, so that the two compare field by field.
struct TerminalColours {
  int foreground;
  int background;
  bool bold;
  bool blink;
};

// A foreground of 16 or more is the colour 16 lower, blinking. For example 25 on 1 gives 25 % 16 =
// 9, index 12, blinking on background 4; with eight colours that becomes 12 % 8 = 4 in bold. Both
// numbers must be non-negative, since % keeps the sign and the cast would make a huge index of it.
TerminalColours ToTerminal(Colours colours, ColourDepth depth) {
  const int foreground = kTerminalIndex[static_cast<std::size_t>(colours.foreground % 16)];
  const int background = kTerminalIndex[static_cast<std::size_t>(colours.background % 8)];
  const bool blink = colours.foreground >= 16;
  if (depth == ColourDepth::kEight) return {foreground % 8, background, foreground >= 8, blink};
  return {foreground, background, false, blink};
}

std::string Describe(const std::string& glyph, const TerminalColours& colours) {
  std::ostringstream out;
  out << "'" << glyph << "' fg " << colours.foreground << " bg " << colours.background
      << (colours.bold ? " bold" : "") << (colours.blink ? " blink" : "");
  return out.str();
}

// Reverse is added here because no expected cell has it: seen in a report, it is in itself a
// reason for the mismatch.
std::string Describe(const Cell& cell) {
  std::string text =
      Describe(cell.glyph, {cell.foreground, cell.background, cell.bold, cell.blink});
  return cell.reverse ? text + " reverse" : text;
}

}  // namespace

// Put accepts any code, so one without a glyph throws only later, when Row or ScreenDifferences
// converts the cell. A new character on a tested screen needs its case here first.
std::string Cp437Glyph(unsigned char code) {
  if (code >= 32 && code <= 126) return std::string(1, static_cast<char>(code));
  switch (code) {
    case 1: return "\u263a";
    case 4: return "\u2666";
    case 15: return "\u263c";
    case 16: return "\u25ba";
    case 17: return "\u25c4";
    case 19: return "\u203c";
    case 22: return "\u25ac";
    case 23: return "\u21a8";
    case 24: return "\u2191";
    case 25: return "\u2193";
    case 26: return "\u2192";
    case 130: return "\u00e9";
    case 186: return "\u2551";
    case 187: return "\u2557";
    case 188: return "\u255d";
    case 200: return "\u255a";
    case 201: return "\u2554";
    case 205: return "\u2550";
    case 234: return "\u03a9";
    default: throw std::invalid_argument("no glyph for character " + std::to_string(code));
  }
}

// A glyph may take two or three bytes, so the size of the result is not the number of columns it
// covers.
std::string Cp437Text(std::string_view text) {
  std::string glyphs;
  for (char c : text) glyphs += Cp437Glyph(static_cast<unsigned char>(c));
  return glyphs;
}

ExpectedScreen::ExpectedScreen(Colours colours) { cells_.fill(Cell{' ', colours}); }

ExpectedScreen::Cell& ExpectedScreen::CellAt(int row, int column) {
  // Both bounds are checked because the flat index alone would let column 81 pass as column 1 of
  // the next row. Row 2, column 3 is index 80 + 2 = 82, and row 25, column 80 is 1999, the last.
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    throw std::out_of_range("expected cell " + std::to_string(row) + "," + std::to_string(column) +
                            " is outside the screen");
  }
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

// The cast only shares the range check: CellAt changes nothing itself, and the cell goes out as
// const.
const ExpectedScreen::Cell& ExpectedScreen::At(int row, int column) const {
  return const_cast<ExpectedScreen*>(this)->CellAt(row, column);
}

// One byte fills one cell, so the text must be code page 437, not UTF-8. Nothing wraps: a text
// running past column 80 throws, with the characters before that already placed.
void ExpectedScreen::Put(int row, int column, std::string_view text, Colours colours) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    CellAt(row, column + static_cast<int>(i)) = Cell{static_cast<unsigned char>(text[i]), colours};
  }
}

void ExpectedScreen::PutKeepingColours(int row, int column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    CellAt(row, column + static_cast<int>(i)).character = static_cast<unsigned char>(text[i]);
  }
}

void ExpectedScreen::Fill(int row, int column, int height, int width, Colours colours) {
  for (int r = row; r < row + height; ++r) {
    for (int c = column; c < column + width; ++c) CellAt(r, c) = Cell{' ', colours};
  }
}

std::string ExpectedScreen::Row(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += Cp437Glyph(At(row, column).character);
  return text;
}

bool ShowsTexts(const Screen& actual, const ExpectedScreen& expected) {
  // The size comes first, as the loop below asks for rows by the expected size.
  if (actual.height() != kRows || actual.width() != kColumns) return false;
  for (int row = 1; row <= kRows; ++row) {
    if (actual.Row(row) != expected.Row(row)) return false;
  }
  return true;
}

std::optional<std::string> ScreenDifferences(const Screen& actual, const ExpectedScreen& expected,
                                             ColourDepth depth) {
  if (actual.height() != kRows || actual.width() != kColumns) {
    return "the screen is " + std::to_string(actual.width()) + " x " +
           std::to_string(actual.height()) + ", not 80 x 25";
  }
  std::ostringstream differences;
  int count = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const ExpectedScreen::Cell& want = expected.At(row, column);
      const Cell& got = actual.At(row, column);
      const std::string glyph = Cp437Glyph(want.character);
      const TerminalColours colours = ToTerminal(want.colours, depth);
      // A blank passes whatever its foreground, bold or blink, but not in reverse, which would
      // change the background seen.
      const bool same =
          want.character == ' '
              ? got.glyph == " " && got.background == colours.background && !got.reverse
              : got.glyph == glyph && got.foreground == colours.foreground &&
                    got.background == colours.background && got.bold == colours.bold &&
                    got.blink == colours.blink && !got.reverse;
      if (same) continue;
      // Counting goes on past the limit, so 21 differing cells give 20 lines, the dots and a total
      // of 21.
      if (++count <= kMaxListedCells) {
        differences << "  row " << row << ", column " << column << ": expected "
                    << (want.character == ' ' ? "blank on bg " + std::to_string(colours.background)
                                              : Describe(glyph, colours))
                    << ", got " << Describe(got) << "\n";
      }
    }
  }
  if (count == 0) return std::nullopt;
  if (count > kMaxListedCells) differences << "  ...\n";
  return std::to_string(count) + " cells differ:\n" + differences.str();
}

::testing::AssertionResult ShowsScreen(const Screen& actual, const ExpectedScreen& expected,
                                       ColourDepth depth) {
  const std::optional<std::string> differences = ScreenDifferences(actual, expected, depth);
  if (!differences) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << *differences << actual.Dump();
}

}  // namespace partseek::e2e
