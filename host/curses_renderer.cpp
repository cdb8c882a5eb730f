// Rendering the model through ncursesw.
#include "host/curses_renderer.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "host/capability.hpp"
#include "host/cp437.hpp"
#include "host/glyph_fallback.hpp"
#include "host/terminal_session.hpp"

// Last: term.h defines macros with short names (lines, columns, bell, ...).
#include <curses.h>
#include <term.h>

namespace partseek::host {

namespace {

// Cursor shapes of the terminal's shape capability: 0 the user's own,
// 1 blinking block, 3 blinking underline.
constexpr int kUsersShape = 0;
constexpr int kBlockShape = 1;
constexpr int kUnderlineShape = 3;

cchar_t CharOf(const CellDrawing& drawing) {
  const wchar_t characters[] = {drawing.character, L'\0'};
  cchar_t drawn;
  setcchar(&drawn, characters, drawing.attributes, drawing.pair, nullptr);
  return drawn;
}

}  // namespace

CursesRenderer::CursesRenderer(TextScreen& screen, TerminalSession& session, int outputFd,
                               const LocaleCharset& charset)
    : screen_(screen), outputFd_(outputFd) {
  if (has_colors() && start_color() == OK) {
    use_default_colors();  // blanks outside the model keep the terminal's colours
    palette_ = ChoosePalette(true, COLORS, COLOR_PAIRS);
    for (const ColorPair& pair : PairsOf(palette_)) {
      if (pair.number >= static_cast<int>(pairs_.size())) pairs_.resize(pair.number + 1);
      pairs_[pair.number] = pair;
    }
    pairMade_.assign(pairs_.size(), false);
  }
  if (const char* shape = tigetstr("Ss"); Present(shape)) shapeCapability_ = shape;
  showCursor_ = Capability("cnorm");
  hideCursor_ = Capability("civis");
  // What gives the cursor back: shown, in the user's own shape, and the
  // attributes and colours the terminal had.
  std::string undo = Capability("sgr0") + Capability("op") + showCursor_;
  if (shapeCapability_ != nullptr) undo += Expanded(tiparm(shapeCapability_, kUsersShape));
  session.Record("", undo);
  BuildGlyphs(charset);
  Relayout();
}

void CursesRenderer::BuildGlyphs(const LocaleCharset& charset) {
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    Glyph& glyph = glyphs_[code];
    if (charset.showable[code]) {
      glyph = {static_cast<wchar_t>(GlyphOf(byte)), A_NORMAL};
      continue;
    }
    const GlyphFallback fallback = FallbackOf(byte);
    glyph = {static_cast<wchar_t>(fallback.plain), A_NORMAL};
    if (fallback.lineDrawing != 0) {
      // The library's own table of the line-drawing set: the terminal's
      // alternate character where it has one, a plain one otherwise.
      const cchar_t* line = NCURSES_WACS(static_cast<unsigned char>(fallback.lineDrawing));
      wchar_t characters[CCHARW_MAX + 1] = {};
      attr_t attributes = A_NORMAL;
      short pair = 0;
      if (getcchar(line, characters, &attributes, &pair, nullptr) != ERR && characters[0] != 0) {
        glyph = {characters[0], static_cast<unsigned>(attributes & A_ALTCHARSET)};
      }
    }
  }
}

void CursesRenderer::Relayout() {
  getmaxyx(stdscr, height_, width_);
  fits_ = height_ >= kRows && width_ >= kColumns;
  top_ = fits_ ? (height_ - kRows) / 2 : 0;
  left_ = fits_ ? (width_ - kColumns) / 2 : 0;
  wholeScreenDue_ = true;
}

void CursesRenderer::RepaintAll() {
  clearok(curscr, TRUE);
  wholeScreenDue_ = true;
  cursorShown_.reset();
  shapeShown_.reset();
}

void CursesRenderer::ShowEnding(std::vector<std::string> report) {
  ending_ = std::move(report);
  if (!fits_) wholeScreenDue_ = true;
}

void CursesRenderer::Render() {
  if (fits_) {
    DrawModel(wholeScreenDue_);
    Update(screen_.cursorVisible() ? std::optional(CursorCell()) : std::nullopt, false);
    return;
  }
  if (wholeScreenDue_) DrawNotice();
  Update(std::nullopt, false);
}

void CursesRenderer::RenderFinal() {
  if (fits_ || ending_.empty()) {
    DrawModel(wholeScreenDue_ || !fits_);
    Update(CursorCell(), true);
    return;
  }
  // The report stays, and what the shell writes next comes below it.
  if (wholeScreenDue_) DrawNotice();
  Update(std::pair(std::min(noticeRows_, height_ - 1), 0), true);
}

void CursesRenderer::Update(std::optional<std::pair<int, int>> cursor, bool atTheEnd) {
  if (cursor) wmove(stdscr, cursor->first, cursor->second);
  wnoutrefresh(stdscr);
  doupdate();
  ShowCursor(cursor.has_value(), atTheEnd);
  for (int bells = screen_.TakeBells(); bells > 0; --bells) beep();
}

void CursesRenderer::DrawModel(bool all) {
  const int shownRows = std::min(kRows, height_ - top_);
  const int shownColumns = std::min(kColumns, width_ - left_);
  std::optional<std::pair<int, int>> last;
  if (Uniform(all, shownRows, shownColumns)) {
    last = LastToDraw(all, shownRows, shownColumns);
    DrawErased(shownRows, shownColumns);
  } else {
    last = DrawRows(all, shownRows, shownColumns);
  }
  // The window's cursor ends on the last cell drawn, as where each cell is
  // drawn alone; a hidden cursor is left there by the update.
  if (last) wmove(stdscr, top_ + last->first - 1, left_ + last->second - 1);
  screen_.MarkAllUnchanged();
  wholeScreenDue_ = false;
}

bool CursesRenderer::NeedsDrawing(bool all, int row, int column) const {
  return all || (screen_.changed(row, column) &&
                 !(screen_.cell(row, column) == drawn_[(row - 1) * kColumns + (column - 1)]));
}

std::optional<std::pair<int, int>> CursesRenderer::DrawRows(bool all, int shownRows,
                                                            int shownColumns) {
  if (all) werase(stdscr);
  // Each row goes to the library in one call, from its first cell to draw
  // to its last: the cells between hold what the library has already.
  std::optional<std::pair<int, int>> last;
  std::array<cchar_t, kColumns> run;
  // Neighbouring cells are mostly alike (blanks in one colour): a cell like
  // the one before takes its character as made.
  std::optional<Cell> made;
  cchar_t madeCharacter;
  for (int row = 1; row <= shownRows; ++row) {
    if (!all && !screen_.rowChanged(row)) continue;
    int first = 0;  // columns from 1; 0: none to draw
    int end = 0;
    for (int column = 1; column <= shownColumns; ++column) {
      if (!NeedsDrawing(all, row, column)) continue;
      if (first == 0) first = column;
      end = column;
    }
    if (first == 0) continue;
    for (int column = first; column <= end; ++column) {
      const Cell& cell = screen_.cell(row, column);
      drawn_[(row - 1) * kColumns + (column - 1)] = cell;
      if (made != cell) {
        madeCharacter = CharOf(DrawingOf(cell));
        made = cell;
      }
      run[column - first] = madeCharacter;
    }
    // Does not move the cursor, and is safe in the bottom-right cell.
    mvwadd_wchnstr(stdscr, top_ + row - 1, left_ + first - 1, run.data(), end - first + 1);
    last = {row, end};
  }
  return last;
}

std::optional<std::pair<int, int>> CursesRenderer::LastToDraw(bool all, int shownRows,
                                                              int shownColumns) const {
  for (int row = shownRows; row >= 1; --row) {
    if (!all && !screen_.rowChanged(row)) continue;
    for (int column = shownColumns; column >= 1; --column) {
      if (NeedsDrawing(all, row, column)) return std::pair{row, column};
    }
  }
  return std::nullopt;
}

bool CursesRenderer::Uniform(bool all, int shownRows, int shownColumns) const {
  // Only a model that covers the whole terminal can be drawn by erasing it,
  // and only a change of every row can make the model one cell throughout
  // (a screen cleared).
  if (top_ != 0 || left_ != 0 || shownRows != height_ || shownColumns != width_) return false;
  for (int row = 1; !all && row <= shownRows; ++row) {
    if (!screen_.rowChanged(row)) return false;
  }
  const Cell& first = screen_.cell(1, 1);
  for (int row = 1; row <= shownRows; ++row) {
    for (int column = 1; column <= shownColumns; ++column) {
      if (!(screen_.cell(row, column) == first)) return false;
    }
  }
  return true;
}

void CursesRenderer::DrawErased(int shownRows, int shownColumns) {
  // The erase fills the window with its background: the model's one cell,
  // and then the plain blank again for the erases after.
  const Cell first = screen_.cell(1, 1);
  cchar_t blank;
  wgetbkgrnd(stdscr, &blank);
  const cchar_t fill = CharOf(DrawingOf(first));
  wbkgrndset(stdscr, &fill);
  werase(stdscr);
  wbkgrndset(stdscr, &blank);
  for (int row = 1; row <= shownRows; ++row) {
    std::fill_n(drawn_.begin() + (row - 1) * kColumns, shownColumns, first);
  }
}

CellDrawing CursesRenderer::DrawingOf(const Cell& cell) {
  const CellLook look = LookOf(cell, palette_);
  const Glyph& glyph = glyphs_[look.glyphShown ? cell.character : ' '];
  attr_t attributes = glyph.attributes;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  return {glyph.character, static_cast<unsigned>(attributes), PairFor(look.pair)};
}

short CursesRenderer::PairFor(int pair) {
  if (pair <= 0 || pair >= static_cast<int>(pairs_.size())) return 0;
  if (!pairMade_[pair]) {
    init_pair(static_cast<short>(pair), static_cast<short>(pairs_[pair].foreground),
              static_cast<short>(pairs_[pair].background));
    pairMade_[pair] = true;
  }
  return static_cast<short>(pair);
}

void CursesRenderer::DrawNotice() {
  werase(stdscr);
  noticeRows_ = 0;
  if (!ending_.empty()) {
    // Wrapped at the terminal's width, as the report wraps on the screen.
    const auto width = static_cast<std::size_t>(std::max(width_, 1));
    for (const std::string& line : ending_) {
      std::size_t from = 0;
      do {
        if (noticeRows_ == height_) break;
        mvwaddnstr(stdscr, noticeRows_++, 0, line.c_str() + from, width_);
        from += width;
      } while (from < line.size());
    }
  } else {
    // Short lines, cut at the width, so that they still name the size on a
    // narrow terminal.
    const std::string request[] = {"Make the terminal at least 80 x 25 (now " +
                                       std::to_string(width_) + " x " + std::to_string(height_) +
                                       ")",
                                   "Ctrl+C ends the program"};
    for (const std::string& line : request) {
      if (noticeRows_ == height_) break;
      mvwaddnstr(stdscr, noticeRows_++, 0, line.c_str(), width_);
    }
  }
  wholeScreenDue_ = false;
}

std::pair<int, int> CursesRenderer::CursorCell() const {
  // A pending wrap keeps the cursor on the last column; a terminal too small
  // for the model keeps it on its own last row and column.
  const int column = std::min(screen_.cursorColumn(), kColumns);
  return {std::min(top_ + screen_.cursorRow() - 1, height_ - 1),
          std::min(left_ + column - 1, width_ - 1)};
}

void CursesRenderer::ShowCursor(bool shown, bool atTheEnd) {
  std::string bytes;
  if (cursorShown_ != shown) {
    bytes += shown ? showCursor_ : hideCursor_;
    // The capability of some terminals that shows the cursor also stops it
    // blinking: the shape is sent again each time it appears.
    if (shown) shapeShown_.reset();
    cursorShown_ = shown;
  }
  if (shown && shapeCapability_ != nullptr) {
    if (atTheEnd) {
      bytes += Expanded(tiparm(shapeCapability_, kUsersShape));
      shapeShown_.reset();
    } else if (shapeShown_ != screen_.cursorShape()) {
      const bool block = screen_.cursorShape() == CursorShape::kBlock;
      bytes += Expanded(tiparm(shapeCapability_, block ? kBlockShape : kUnderlineShape));
      shapeShown_ = screen_.cursorShape();
    }
  }
  WriteTerminal(bytes);
}

void CursesRenderer::WriteTerminal(const std::string& bytes) {
  std::string_view left = bytes;
  while (!left.empty()) {
    const ssize_t written = write(outputFd_, left.data(), left.size());
    if (written > 0) {
      left.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // a terminal that is gone: the key wait finds it out
    }
  }
}

}  // namespace partseek::host
