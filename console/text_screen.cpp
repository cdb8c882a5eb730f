// Output rules of the text screen.
#include "console/text_screen.hpp"

#include <algorithm>
#include <string>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"

namespace partseek {

namespace {

// Turns text into cells of an 80 by 25 grid and keeps the cursor, the scrolling and the change
// flags in step with it. PrintText feeds WriteChar, which either obeys a control code or stores a
// glyph through Put, and Put also sets the flags a renderer reads. Column 81 means the row is full
// and the wrap waits for the next glyph. PlainWrite and PlainLineEnd bypass these rules and use
// all 25 rows, but share the same cursor and cells.
enum ControlCode : std::uint8_t {
  kBell = 7,
  kTab = 9,
  kLineFeed = 10,
  kHome = 11,
  kFormFeed = 12,
  kCarriageReturn = 13,
  kCursorRight = 28,
  kCursorLeft = 29,
  kCursorUp = 30,
  kCursorDown = 31,
};

}  // namespace

TextScreen::TextScreen() {
  // Everything counts as changed at first, so a renderer's first pass covers the whole screen.
  changed_.set();
  changedRows_.set();
}

void TextScreen::SetTextMode() {
  // The screen is always the 80 x 25 colour text screen already: nothing
  // changes, not even the cursor or the colours.
}

void TextScreen::SetColors(int foreground) {
  if (foreground < 0 || foreground > 31) throw RunTimeFailure(kIllegalFunctionCall, "SetColors");
  foreground_ = foreground;
}

void TextScreen::SetColors(int foreground, int background) {
  // Both values are checked before either is stored, so a refused call leaves the colours as they
  // were.
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    throw RunTimeFailure(kIllegalFunctionCall, "SetColors");
  }
  foreground_ = foreground;
  background_ = background;
}

Cell TextScreen::CurrentAttribute(std::uint8_t character) const {
  // Foreground 16 to 31 is colour 0 to 15 with blink, so 20 gives a blinking 4; background 8 to 15
  // folds onto 0 to 7, so 12 gives 4.
  return Cell{character, static_cast<std::uint8_t>(foreground_ % 16),
              static_cast<std::uint8_t>(background_ % 8), foreground_ >= 16};
}

void TextScreen::Put(int row, int column, Cell cell) {
  cells_[Index(row, column)] = cell;
  changed_.set(Index(row, column));
  changedRows_.set(row - 1);
}

void TextScreen::FillRow(int row, std::uint8_t character) {
  for (int column = 1; column <= kColumns; ++column) Put(row, column, CurrentAttribute(character));
}

void TextScreen::ClearScreen() {
  for (int row = 1; row <= kRows; ++row) FillRow(row, ' ');
  // The loop has blanked row 25 too, so the key numbers must be drawn again.
  if (functionKeyLine_) DrawFunctionKeyLine();
  row_ = 1;
  column_ = 1;
}

void TextScreen::MoveCursor(int row, int column) {
  const int lastRow = functionKeyLine_ ? kScrollBottom : kRows;
  if (row < 1 || row > lastRow || column < 1 || column > kColumns) {
    throw RunTimeFailure(kIllegalFunctionCall, "MoveCursor");
  }
  row_ = row;
  column_ = column;
}

void TextScreen::PrintText(std::string_view text, bool lineEnd) {
  // Text too long for the rest of the row starts on a new one: at column 75 there is room for 6,
  // so 7 characters move down together. From column 1 a longer text simply wraps in WriteChar.
  const auto room = static_cast<std::size_t>(kColumns - (column_ - 1));
  if (text.size() > room && column_ != 1) LineEnd();
  for (char c : text) WriteChar(static_cast<std::uint8_t>(c));
  if (lineEnd) LineEnd();
}

void TextScreen::PrintNumber(float value) { PrintText(FormatNumber(value) + ' ', false); }

void TextScreen::Beep() { ++bells_; }

void TextScreen::WriteChar(std::uint8_t code) {
  switch (code) {
    case kBell: Beep(); return;
    case kTab: Tab(); return;
    case kLineFeed:
    case kCarriageReturn: LineEnd(); return;
    case kHome:
      row_ = 1;
      column_ = 1;
      return;
    case kFormFeed: ClearScreen(); return;
    // The cursor keys move one cell and stay inside the scrolling area.
    case kCursorRight:
      if (column_ < kColumns) ++column_;
      return;
    case kCursorLeft:
      if (column_ > 1) --column_;
      return;
    case kCursorUp:
      if (row_ > 1) --row_;
      return;
    case kCursorDown:
      if (row_ < kScrollBottom) ++row_;
      return;
    default: break;
  }
  // The pending wrap is carried out only now, so a text that exactly fills row 24 does not scroll
  // until more follows.
  if (column_ > kColumns) LineEnd();
  Put(row_, column_, CurrentAttribute(code));
  ++column_;
}

void TextScreen::Tab() {
  // Blanks up to the next column of the form 8k + 1; at least one.
  do {
    // Column 9 leads to 17; from 73 the blanks end at 81, which leaves a wrap pending.
    WriteChar(' ');
  } while ((column_ - 1) % 8 != 0);
}

void TextScreen::LineEnd() {
  // Row 25 counts as well: a line end there scrolls rows 1 to 24 and puts the cursor on row 24.
  if (row_ >= kScrollBottom) {
    ScrollUp(kScrollBottom);
    ++scrolls_;
    row_ = kScrollBottom;
  } else {
    ++row_;
  }
  column_ = 1;
}

// Rows 2 to lastRow move up one row; lastRow becomes blanks in the current
// colours.
void TextScreen::ScrollUp(int lastRow) {
  // The ranges overlap; a forward copy works because the target starts before the source.
  std::copy(cells_ + kColumns, cells_ + lastRow * kColumns, cells_);
  for (int i = 0; i < (lastRow - 1) * kColumns; ++i) changed_.set(i);
  for (int row = 1; row < lastRow; ++row) changedRows_.set(row - 1);
  FillRow(lastRow, ' ');
}

void TextScreen::PlainWrite(std::string_view text) {
  for (char c : text) {
    if (column_ > kColumns) PlainLineEnd();
    Cell& cell = cells_[Index(row_, column_)];
    // Control codes are stored as glyphs here, not obeyed.
    cell.character = static_cast<std::uint8_t>(c);
    changed_.set(Index(row_, column_));
    changedRows_.set(row_ - 1);
    ++column_;
  }
}

void TextScreen::PlainLineEnd() {
  if (row_ == kRows) {
    // Left out of scrolls_, which counts only the scrolls LineEnd makes.
    ScrollUp(kRows);
  } else {
    ++row_;
  }
  column_ = 1;
}

void TextScreen::PlaceCursor(int row, int column) {
  row_ = row;
  column_ = column;
}

void TextScreen::SetFunctionKeyLine(bool shown) {
  functionKeyLine_ = shown;
  if (shown) {
    DrawFunctionKeyLine();
  } else {
    FillRow(kRows, ' ');
  }
}

void TextScreen::DrawFunctionKeyLine() {
  // Ten fields of eight columns: the key number, then blanks.
  FillRow(kRows, ' ');
  for (int key = 1; key <= 10; ++key) {
    const std::string number = std::to_string(key);
    for (std::size_t i = 0; i < number.size(); ++i) {
      // Key 10 starts at column 73, with its second digit at 74.
      Put(kRows, (key - 1) * 8 + 1 + static_cast<int>(i),
          CurrentAttribute(static_cast<std::uint8_t>(number[i])));
    }
  }
}

void TextScreen::SetCursorVisible(bool visible) { cursorVisible_ = visible; }

void TextScreen::SetCursorShape(CursorShape shape) { cursorShape_ = shape; }

int TextScreen::TakeBells() {
  const int bells = bells_;
  bells_ = 0;
  return bells;
}

}  // namespace partseek
