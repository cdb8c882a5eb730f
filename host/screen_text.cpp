// Rows of the screen as text lines.
#include "host/screen_text.hpp"

#include "host/cp437.hpp"

namespace partseek::host {
namespace {

// One row, from column 1 to its last cell that shows a glyph.
std::string RowText(const TextScreen& screen, int row) {
  // Codes 0, 32 and 255 all show a blank.
  int last = kColumns;
  while (last > 0 && GlyphOf(screen.cell(row, last).character) == U' ') --last;
  std::string text;
  for (int column = 1; column <= last; ++column) {
    text += GlyphUtf8(screen.cell(row, column).character);
  }
  return text;
}

}  // namespace

std::string ScreenText(const TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    text += RowText(screen, row);
    text += '\n';
  }
  return text + kScreenEnd;
}

}  // namespace partseek::host
