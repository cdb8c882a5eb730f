// Draws the 25 x 80 model on the terminal through ncursesw: centred on a
// larger terminal, a notice on a smaller one. Only the cells the model wrote
// that differ from what was drawn last go to the library, so a key's echo
// costs a few cells, not the screen. Colour pairs are made on first use.
// The cursor's visibility and shape follow the model; both are written by
// the renderer itself, and the session holds what gives them back.
//
// Where the locale cannot show a glyph, a line of a frame is drawn from the
// terminal's line-drawing set and any other glyph as its nearest plain
// character.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/text_screen.hpp"
#include "host/cell_look.hpp"
#include "host/locale_charset.hpp"

namespace partseek::host {

class TerminalSession;

// How a cell of the model is drawn: its character, the attributes it needs
// and its colour pair.
struct CellDrawing {
  wchar_t character;
  unsigned attributes;
  short pair;
};

class CursesRenderer {
 public:
  // Needs a started curses screen. Records the cursor's undo in `session`;
  // shows the glyphs `charset` can.
  CursesRenderer(TextScreen& screen, TerminalSession& session, int outputFd,
                 const LocaleCharset& charset);

  // The terminal's size may have changed: takes it from the library; every
  // cell is drawn at the next Render.
  void Relayout();
  // The terminal's picture is unknown (after a stop): the next Render
  // paints every cell and sends the cursor again.
  void RepaintAll();

  // The program is ending with `report`, its lines: on a terminal too small
  // for the model they take the notice's place, from the next Render on.
  void ShowEnding(std::vector<std::string> report);

  // Brings the terminal up to date with the model, the cursor and the bells.
  void Render();
  // The last picture, with the cursor shown: the model with the cursor at
  // its cell; on a terminal too small for it, the report's lines with the
  // cursor below them (the model clipped when no report was given).
  void RenderFinal();

  // The terminal holds the whole model (at least 80 x 25).
  bool fits() const { return fits_; }

 private:
  // How one character code is drawn: a wide character with the attributes
  // it needs (the line-drawing set's), after the locale's abilities.
  struct Glyph {
    wchar_t character;
    unsigned attributes;
  };

  void BuildGlyphs(const LocaleCharset& charset);
  // Places the cursor at `cursor` (terminal row and column from 0) and shows
  // it, or hides it when there is none; brings the terminal up to date and
  // sounds the bells.
  void Update(std::optional<std::pair<int, int>> cursor, bool atTheEnd);
  void DrawModel(bool all);
  // The cell of the model at `row`, `column` (from 1) is to be drawn.
  bool NeedsDrawing(bool all, int row, int column) const;
  // Draws each row's cells to draw in one call; the last cell drawn, row
  // and column from 1.
  std::optional<std::pair<int, int>> DrawRows(bool all, int shownRows, int shownColumns);
  std::optional<std::pair<int, int>> LastToDraw(bool all, int shownRows, int shownColumns) const;
  // The model is one cell throughout and covers the terminal, and so is
  // drawn as the window erased with that cell.
  bool Uniform(bool all, int shownRows, int shownColumns) const;
  void DrawErased(int shownRows, int shownColumns);
  CellDrawing DrawingOf(const Cell& cell);
  // The request for room, or the report once the program is ending.
  void DrawNotice();
  short PairFor(int pair);
  std::pair<int, int> CursorCell() const;  // terminal row and column, from 0
  void ShowCursor(bool shown, bool atTheEnd);
  void WriteTerminal(const std::string& bytes);

  TextScreen& screen_;
  int outputFd_;
  Palette palette_ = Palette::kMonochrome;
  std::vector<ColorPair> pairs_;  // by pair number; made on first use
  std::vector<bool> pairMade_;
  std::array<Glyph, 256> glyphs_{};
  std::array<Cell, kRows * kColumns> drawn_{};  // what the library was given
  std::string showCursor_;
  std::string hideCursor_;
  const char* shapeCapability_ = nullptr;
  int height_ = 0;  // the terminal's size
  int width_ = 0;
  bool fits_ = false;
  int top_ = 0;  // where row 1, column 1 of the model lies on the terminal
  int left_ = 0;
  std::vector<std::string> ending_;        // the report's lines, once the program is ending
  int noticeRows_ = 0;                     // the rows the notice took
  bool wholeScreenDue_ = true;             // the next render draws every cell
  std::optional<bool> cursorShown_;        // as last sent; nothing: unknown
  std::optional<CursorShape> shapeShown_;  // as last sent; nothing: unknown
};

}  // namespace partseek::host
