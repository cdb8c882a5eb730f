// ReadLine: the line editor's text kept on the screen. The echo follows the
// character rule of the screen, so a reply near the bottom scrolls rows 1 to
// 24; LineEcho remembers the cell of every character so that an edit redraws
// from the first changed character and blanks what a deletion left behind.
#include "console/read_line.hpp"

#include <vector>

#include "console/line_editor.hpp"

namespace partseek {

namespace {

constexpr std::size_t kTypeAheadGroup = 16;

struct CellPosition {
  int row;
  int column;
};

// A scroll moves rows 1 to 24 up by one row and leaves row 25 where it is;
// the remembered cells on those rows move with their characters.
void MoveUpWithScrolls(std::vector<CellPosition>& cells, int scrolls) {
  for (CellPosition& cell : cells) {
    if (cell.row <= kScrollBottom) cell.row -= scrolls;
  }
}

class LineEcho {
 public:
  explicit LineEcho(TextScreen& screen) : screen_(screen) {
    StepOffTheEdge();
    cells_.push_back(Here());
  }

  // Brings the screen from the old text to the new one: the characters
  // before the first change keep their cells, the rest of the new text is
  // written after them, and the cells the old text held beyond the new end
  // are blanked.
  void Redraw(const std::string& old, const std::string& text) {
    std::size_t first = 0;
    while (first < old.size() && first < text.size() && old[first] == text[first]) ++first;
    if (first == old.size() && first == text.size()) return;

    // cells_ keeps the old text's cells until the new ones are complete. A
    // scroll meanwhile moves both: the new cells being written and the old
    // ones still to be blanked.
    std::vector<CellPosition> newCells(cells_.begin(), cells_.begin() + first);
    auto followScrolls = [&](int scrolls) {
      MoveUpWithScrolls(newCells, scrolls);
      MoveUpWithScrolls(cells_, scrolls);
    };
    Place(cells_[first]);
    for (std::size_t i = first; i < text.size(); ++i) {
      followScrolls(Write(static_cast<std::uint8_t>(text[i])));
      newCells.push_back({screen_.cursorRow(), screen_.cursorColumn() - 1});
    }
    followScrolls(StepOffTheEdge());
    newCells.push_back(Here());
    for (std::size_t i = text.size(); i < old.size(); ++i) {
      Place(cells_[i]);
      screen_.WriteChar(' ');
    }
    cells_ = std::move(newCells);
  }

  // Puts the screen's cursor at the cell of line position `position`.
  void ShowPosition(std::size_t position) { Place(cells_[position]); }

 private:
  CellPosition Here() const { return {screen_.cursorRow(), screen_.cursorColumn()}; }
  void Place(CellPosition cell) { screen_.PlaceCursor(cell.row, cell.column); }

  // Writes one character of the line; the scrolls it caused.
  int Write(std::uint8_t code) {
    const int scrolls = screen_.scrolls();
    screen_.WriteChar(code);
    return screen_.scrolls() - scrolls;
  }

  // The editing position never waits beyond the right edge: a line end is
  // done at once and column 1 of the new row is written again. The scrolls
  // it caused.
  int StepOffTheEdge() {
    if (screen_.cursorColumn() <= kColumns) return 0;
    const int scrolls = screen_.scrolls();
    screen_.LineEnd();
    const int caused = screen_.scrolls() - scrolls;
    screen_.WriteChar(' ');
    screen_.PlaceCursor(screen_.cursorRow(), 1);
    return caused;
  }

  TextScreen& screen_;
  // cells_[i] is the cell character i of the drawn text stands in, and
  // cells_.back(), one past the last character, the cell where typing at the
  // end goes on. The characters run left to right and row after row from
  // where the prompt ended; a character written in column 80 is followed in
  // column 1 of the next row. Whenever the screen scrolls, every cell here
  // on rows 1 to 24 moves up as many rows (MoveUpWithScrolls).
  std::vector<CellPosition> cells_;
};

void WriteText(TextScreen& screen, std::string_view text) {
  for (char c : text) screen.WriteChar(static_cast<std::uint8_t>(c));
}

// One line from the prompt to Enter; the raw line as typed.
std::string ReadOneLine(TextScreen& screen, Keyboard& keyboard, std::string_view prompt) {
  WriteText(screen, prompt);
  LineEcho echo(screen);
  LineEditor editor;
  screen.SetCursorVisible(true);
  for (;;) {
    screen.SetCursorShape(editor.insertMode() ? CursorShape::kBlock : CursorShape::kUnderline);
    echo.ShowPosition(editor.position());

    // Characters typed faster than they are echoed go in as one group.
    std::vector<Key> group{keyboard.WaitKey()};
    if (IsPrintableKey(group.front())) {
      while (group.size() < kTypeAheadGroup) {
        const std::optional<Key> next = keyboard.PeekKey();
        if (!next || !IsPrintableKey(*next)) break;
        group.push_back(keyboard.WaitKey());
      }
    }

    const std::string old = editor.text();
    const KeyResult result =
        group.size() > 1 ? editor.ApplyPrintable(group) : editor.Apply(group.front());
    switch (result) {
      case KeyResult::kEdited: echo.Redraw(old, editor.text()); break;
      case KeyResult::kBell: screen.Beep(); break;
      case KeyResult::kToggleFunctionKeyLine:
        screen.SetFunctionKeyLine(!screen.functionKeyLineShown());
        break;
      case KeyResult::kAccept:
        echo.ShowPosition(editor.position());
        screen.LineEnd();
        return editor.text();
      case KeyResult::kBreakOff:
        // The cursor goes to the end of the text, where "*Break*" follows;
        // no reply is awaited any more, so it is no longer shown.
        echo.ShowPosition(editor.text().size());
        screen.SetCursorVisible(false);
        throw BreakOff{};
    }
  }
}

}  // namespace

std::string ReadLine(TextScreen& screen, Keyboard& keyboard, std::string_view prompt) {
  for (;;) {
    const std::string line = ReadOneLine(screen, keyboard, prompt);
    if (std::optional<std::string> text = ResultText(line)) {
      screen.SetCursorVisible(false);
      return *text;
    }
    screen.LineEnd();
    WriteText(screen, "Redo from start");
    screen.LineEnd();
  }
}

std::optional<std::string> ResultText(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::string();
  line.remove_prefix(start);
  if (line.front() == '"') {
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos) return std::string(line.substr(1));
    if (line.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
    return std::string(line.substr(1, close - 1));
  }
  if (line.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(line.substr(0, line.find_last_not_of(' ') + 1));
}

}  // namespace partseek
