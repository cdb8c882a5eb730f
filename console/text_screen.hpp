// The 25 x 80 colour text screen: cells, current colours, cursor, the
// function-key line, and the output operations with their rules for
// wrapping, line ends and scrolling. Rows 1 to 24 scroll; row 25 never does.
//
// The host reads the cells, the cursor and the bells through the read
// interface at the bottom and renders them; nothing here knows a terminal.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

namespace partseek {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kScrollBottom = 24;  // last row of the scrolling area

enum class CursorShape : std::uint8_t { kUnderline, kBlock };

struct Cell {
  std::uint8_t character = ' ';  // code page 437 code
  std::uint8_t foreground = 7;   // 0 to 15
  std::uint8_t background = 0;   // 0 to 7
  bool blink = false;

  friend bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
 public:
  // Blank cells in 7 on 0, current colours 7 on 0, cursor at row 1, column 1.
  TextScreen();

  // Console operations. Refused arguments throw RunTimeFailure with
  // kIllegalFunctionCall.
  void SetTextMode();
  void SetColors(int foreground);
  void SetColors(int foreground, int background);
  void ClearScreen();
  void MoveCursor(int row, int column);
  void PrintText(std::string_view text, bool lineEnd);
  void PrintNumber(float value);
  void Beep();

  // The character rule (control codes, wrap pending, glyphs) and the line
  // end, as line input uses them for its prompt and echo.
  void WriteChar(std::uint8_t code);
  void LineEnd();

  // Puts the cursor on any cell, row 25 included: line input keeps its
  // editing position with this, whatever the function-key line.
  void PlaceCursor(int row, int column);

  void SetFunctionKeyLine(bool shown);
  void SetCursorVisible(bool visible);
  void SetCursorShape(CursorShape shape);

  // Plain console output, as the failure report writes: characters only,
  // every cell keeps its colours; a character at column 81 wraps to the next
  // row, and a line end on row 25 scrolls the whole screen, row 25 included.
  void PlainWrite(std::string_view text);
  void PlainLineEnd();

  // Read interface.
  const Cell& cell(int row, int column) const { return cells_[Index(row, column)]; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }  // 81: wrap pending
  bool cursorVisible() const { return cursorVisible_; }
  CursorShape cursorShape() const { return cursorShape_; }
  bool functionKeyLineShown() const { return functionKeyLine_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  // Scrolls of rows 1 to 24 since the start; line input follows its text
  // with it.
  int scrolls() const { return scrolls_; }

  // Bells sounded since the last call.
  int TakeBells();
  // Cells written since the last MarkAllUnchanged, whether or not their
  // content differs.
  bool changed(int row, int column) const { return changed_[Index(row, column)]; }
  // Any cell of the row written since the last MarkAllUnchanged: a renderer
  // visits only these rows.
  bool rowChanged(int row) const { return changedRows_[row - 1]; }
  bool anyChanged() const { return changedRows_.any(); }
  void MarkAllUnchanged() {
    changed_.reset();
    changedRows_.reset();
  }

 private:
  static int Index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
  Cell CurrentAttribute(std::uint8_t character) const;
  void Put(int row, int column, Cell cell);
  void FillRow(int row, std::uint8_t character);
  void DrawFunctionKeyLine();
  void ScrollUp(int lastRow);
  void Tab();

  Cell cells_[kRows * kColumns];
  std::bitset<kRows * kColumns> changed_;
  std::bitset<kRows> changedRows_;
  int foreground_ = 7;
  int background_ = 0;
  int row_ = 1;
  int column_ = 1;
  bool functionKeyLine_ = false;
  bool cursorVisible_ = false;
  CursorShape cursorShape_ = CursorShape::kUnderline;
  int scrolls_ = 0;
  int bells_ = 0;
};

}  // namespace partseek
