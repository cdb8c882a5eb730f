// The terminal host on ncursesw: start and end of the terminal session,
// rendering of the model, and the key wait with its signals.
#include "host/curses_host.hpp"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "host/cp437.hpp"
#include "host/extended_keys.hpp"

// Last: term.h defines macros with short names (lines, columns, bell, ...).
#include <curses.h>
#include <term.h>

namespace partseek::host {

namespace {

constexpr int kPauseMs = 300;
// Cursor shapes of the terminal's shape capability: 0 the user's own,
// 1 blinking block, 3 blinking underline.
constexpr int kUsersShape = 0;
constexpr int kBlockShape = 1;
constexpr int kUnderlineShape = 3;

bool Present(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1) &&
         *capability != '\0';
}

// Refuses a terminal that the host cannot drive, before anything is sent to
// it: newterm accepts TERM=dumb, and writes escape sequences into a file.
void RequireTerminal(KeysFrom keys) {
  if (keys == KeysFrom::kTerminal && isatty(STDIN_FILENO) == 0) {
    throw HostUnavailable("standard input is not a terminal");
  }
  if (isatty(STDOUT_FILENO) == 0) throw HostUnavailable("standard output is not a terminal");
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') throw HostUnavailable("TERM is not set");
  int error = 0;
  if (setupterm(type, STDOUT_FILENO, &error) != OK) {
    throw HostUnavailable(std::string("terminal type '") + type + "' is unknown");
  }
  const bool addressable = Present(tigetstr("cup"));
  del_curterm(cur_term);
  if (!addressable) {
    throw HostUnavailable(std::string("terminal type '") + type + "' cannot place the cursor");
  }
}

// newterm has already queued the switch to the alternate screen: switch
// back at once, and empty both capabilities so that neither endwin nor a
// resume after a stop switches again.
void StayOnNormalScreen() {
  char* enter = tigetstr("smcup");
  char* leave = tigetstr("rmcup");
  doupdate();  // sends what newterm queued, the switch among it
  if (Present(leave)) {
    putp(leave);
    std::fflush(stdout);
    leave[0] = '\0';
  }
  if (Present(enter)) enter[0] = '\0';
  // The normal screen holds whatever was there: paint it all afresh.
  clearok(curscr, TRUE);
}

std::string* expansionTarget = nullptr;

int AppendToExpansion(int byte) {
  expansionTarget->push_back(static_cast<char>(byte));
  return byte;
}

// What the capabilities send, padding worked out, for writing without
// ncurses.
std::string Expanded(std::initializer_list<const char*> capabilities) {
  std::string expanded;
  expansionTarget = &expanded;
  for (const char* capability : capabilities) {
    if (Present(capability)) tputs(capability, 1, AppendToExpansion);
  }
  expansionTarget = nullptr;
  return expanded;
}

void SendSequence(const char* sequence) {
  putp(sequence);
  std::fflush(stdout);  // putp writes through stdio, not ncurses' own buffer
}

}  // namespace

CursesHost::LocaleSetting::LocaleSetting() : previous_(std::setlocale(LC_CTYPE, nullptr)) {
  // Only the character type: number text must not follow the user's locale.
  // In a non-UTF-8 character type ncursesw shows the glyphs as blanks.
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    Restore();
    throw HostUnavailable("no UTF-8 character type is available");
  }
}

CursesHost::LocaleSetting::~LocaleSetting() { Restore(); }

void CursesHost::LocaleSetting::Restore() {
  if (restored_) return;
  std::setlocale(LC_CTYPE, previous_.c_str());
  restored_ = true;
}

CursesHost::CursesHost(TextScreen& screen, KeysFrom keys) : screen_(screen) {
  // The signal handlers are already in place (signals_), so that newterm
  // leaves SIGINT, SIGTERM and SIGWINCH to them.
  RequireTerminal(keys);
  if (keys == KeysFrom::kStandardInput) stream_ = std::make_unique<StreamInput>(STDIN_FILENO);
  // ncurses sets the modes of the terminal it writes to.
  const int terminalFd = stream_ ? STDOUT_FILENO : STDIN_FILENO;
  termios startModes{};
  const bool haveStartModes = tcgetattr(terminalFd, &startModes) == 0;
  terminal_ = newterm(nullptr, stdout, stdin);
  if (terminal_ == nullptr) throw HostUnavailable("the terminal cannot be started");
  try {
    Start();
    if (haveStartModes) {
      std::string reset = Expanded({tigetstr("sgr0"), tigetstr("rmkx"), tigetstr("cnorm")});
      if (shapeSequence_ != nullptr) reset += tiparm(shapeSequence_, kUsersShape);
      crashRestore_.emplace(terminalFd, startModes, std::move(reset));
    }
  } catch (...) {
    Close();
    throw;
  }
}

void CursesHost::Start() {
  if (stream_) {
    cbreak();
    // ncurses cuts an update short while its input has something to read,
    // and a stream always may.
    typeahead(-1);
  } else {
    raw();  // Ctrl+C, Ctrl+S, Ctrl+Q, Ctrl+Z arrive as keys
  }
  noecho();
  nonl();  // Enter arrives as CR, Ctrl+J as LF
  if (!stream_) {
    // wgetch refreshes the window it reads from when that window has
    // changed: keys are read from a window of their own, so that only Render
    // draws.
    input_ = newwin(1, 1, 0, 0);
    if (input_ == nullptr) throw HostUnavailable("the terminal cannot be started");
    keypad(input_, TRUE);
    nodelay(input_, TRUE);  // the host waits in poll, never in wgetch
    wnoutrefresh(input_);
    set_escdelay(KeyDecoder::kSequenceGapMs);
  }
  if (has_colors() && start_color() == OK) {
    use_default_colors();  // blanks outside the model keep the terminal's colours
    palette_ = ChoosePalette(true, COLORS, COLOR_PAIRS);
    for (const ColorPair& pair : PairsOf(palette_)) {
      init_pair(static_cast<short>(pair.number), static_cast<short>(pair.foreground),
                static_cast<short>(pair.background));
    }
  }
  if (!stream_) decoder_ = KeyDecoder(LookUpExtendedKeys());
  if (const char* shape = tigetstr("Ss"); Present(shape)) shapeSequence_ = shape;
  StayOnNormalScreen();
  Relayout();
  lastInput_ = std::chrono::steady_clock::now();
}

CursesHost::~CursesHost() { Close(); }

void CursesHost::Close() {
  if (closed_) return;
  closed_ = true;
  // The final picture, clipped to a terminal that is too small.
  if (!fits_) wholeScreenDue_ = true;
  DrawModel();
  PlaceCursor(true);
  wnoutrefresh(stdscr);
  doupdate();
  for (int bells = screen_.TakeBells(); bells > 0; --bells) beep();
  if (shapeSequence_ != nullptr) SendSequence(tiparm(shapeSequence_, kUsersShape));
  crashRestore_.reset();
  endwin();
  // endwin leaves the cursor on the bottom row; put it back where the model
  // has it, where the next output of the program or the shell goes.
  const auto [y, x] = CursorCell();
  SendSequence(tiparm(tigetstr("cup"), y, x));
  delscreen(terminal_);
  terminal_ = nullptr;
  signals_.Restore();
  locale_.Restore();
}

Key CursesHost::WaitKey() {
  for (;;) {
    TakeInput(false);
    HandleSignals();
    if (fits_) {
      if (const std::optional<Key> key = TakeKey()) return *key;
    }
    Render();
    int timeoutMs = -1;
    if (decoder_.InSequence()) {
      const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - lastInput_);
      timeoutMs = std::max(0, KeyDecoder::kSequenceGapMs - static_cast<int>(waited.count()));
    }
    Wait(timeoutMs);
  }
}

std::optional<Key> CursesHost::PeekKey() {
  TakeInput(false);
  HandleSignals();
  if (!fits_) return std::nullopt;
  return stream_ ? stream_->keys().Peek() : decoder_.Peek();
}

std::optional<Key> CursesHost::TakeKey() {
  return stream_ ? stream_->keys().Take() : decoder_.Take();
}

void CursesHost::DiscardTypeAhead() {
  if (stream_) {
    stream_->DiscardTypeAhead();
    return;
  }
  flushinp();
  tcflush(STDIN_FILENO, TCIFLUSH);
  decoder_.Clear();
}

void CursesHost::PauseBriefly() {
  Render();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPauseMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    Wait(static_cast<int>(left.count()));
    if (wholeScreenDue_) Render();  // resized meanwhile
  }
}

void CursesHost::Relayout() {
  getmaxyx(stdscr, height_, width_);
  fits_ = height_ >= kRows && width_ >= kColumns;
  top_ = fits_ ? (height_ - kRows) / 2 : 0;
  left_ = fits_ ? (width_ - kColumns) / 2 : 0;
  wholeScreenDue_ = true;
}

std::pair<int, int> CursesHost::CursorCell() const {
  // A pending wrap keeps the cursor on the last column; a terminal too small
  // for the model keeps it on its own last row and column.
  const int column = std::min(screen_.cursorColumn(), kColumns);
  return {std::min(top_ + screen_.cursorRow() - 1, height_ - 1),
          std::min(left_ + column - 1, width_ - 1)};
}

void CursesHost::Render() {
  if (fits_) {
    DrawModel();
  } else if (wholeScreenDue_) {
    DrawNotice();
  }
  PlaceCursor(fits_ && screen_.cursorVisible());
  wnoutrefresh(stdscr);
  doupdate();
  if (cursorShown_ && shapeSequence_ != nullptr && shapeShown_ != screen_.cursorShape()) {
    const bool block = screen_.cursorShape() == CursorShape::kBlock;
    SendSequence(tiparm(shapeSequence_, block ? kBlockShape : kUnderlineShape));
    shapeShown_ = screen_.cursorShape();
  }
  for (int bells = screen_.TakeBells(); bells > 0; --bells) beep();
}

void CursesHost::DrawModel() {
  const bool all = wholeScreenDue_;
  if (all) werase(stdscr);
  for (int row = 1; row <= kRows; ++row) {
    const int y = top_ + row - 1;
    if (y >= height_) break;
    for (int column = 1; column <= kColumns; ++column) {
      const int x = left_ + column - 1;
      if (x >= width_) break;
      if (!all && !screen_.changed(row, column)) continue;
      const Cell& cell = screen_.cell(row, column);
      const CellLook look = LookOf(cell, palette_);
      const wchar_t glyph[] = {
          look.glyphShown ? static_cast<wchar_t>(GlyphOf(cell.character)) : L' ', L'\0'};
      attr_t attributes = A_NORMAL;
      if (look.bold) attributes |= A_BOLD;
      if (look.blink) attributes |= A_BLINK;
      if (look.reverse) attributes |= A_REVERSE;
      cchar_t drawn;
      setcchar(&drawn, glyph, attributes, static_cast<short>(look.pair), nullptr);
      // Does not move the cursor, and is safe in the bottom-right cell.
      mvwadd_wchnstr(stdscr, y, x, &drawn, 1);
    }
  }
  screen_.MarkAllUnchanged();
  wholeScreenDue_ = false;
}

void CursesHost::DrawNotice() {
  werase(stdscr);
  // Short, so that it still names the size on a narrow terminal.
  const std::string notice = "Make the terminal at least 80 x 25 (now " + std::to_string(width_) +
                             " x " + std::to_string(height_) + ")";
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), width_);
  wholeScreenDue_ = false;
}

void CursesHost::PlaceCursor(bool shown) {
  curs_set(shown ? 1 : 0);
  if (shown) {
    const auto [y, x] = CursorCell();
    wmove(stdscr, y, x);
  }
  // The capability of some terminals that shows the cursor also stops it
  // blinking: send the shape again each time it appears.
  if (shown && !cursorShown_) shapeShown_.reset();
  cursorShown_ = shown;
}

void CursesHost::Wait(int timeoutMs) {
  // An ended stream is left out (poll skips a negative descriptor).
  const int inputFd = stream_ ? stream_->waitFd() : STDIN_FILENO;
  pollfd watched[] = {{inputFd, POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}};
  const int ready = poll(watched, 2, timeoutMs);
  if (ready < 0 && errno != EINTR) EndBySignal(SIGHUP);
  if (ready <= 0) {
    TakeInput(false);
    HandleSignals();
    return;
  }
  if (watched[1].revents != 0) signals_.DrainWake();
  // A stream that hangs up has ended, which the read finds.
  if (!stream_ && (watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) EndBySignal(SIGHUP);
  TakeInput((watched[0].revents & POLLIN) != 0);
  HandleSignals();
}

void CursesHost::TakeInput(bool expectInput) {
  if (stream_) {
    stream_->ReadArrived();
    return;
  }
  bool any = false;
  for (int input = wgetch(input_); input != ERR; input = wgetch(input_)) {
    any = true;
    if (input == KEY_RESIZE) {
      Relayout();
      continue;
    }
    decoder_.Feed(input);
    lastInput_ = std::chrono::steady_clock::now();
  }
  // Readable with nothing to read: end of file or a read error, the
  // terminal is gone.
  if (expectInput && !any) EndBySignal(SIGHUP);
  if (decoder_.InSequence()) {
    const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - lastInput_);
    decoder_.NoInputFor(static_cast<int>(quiet.count()));
  }
}

void CursesHost::HandleSignals() {
  if (const int ending = signals_.ending(); ending != 0) EndBySignal(ending);
  if (signals_.TakeContinue()) {
    // After a stop the shell has had the terminal in its own modes.
    reset_prog_mode();
    clearok(curscr, TRUE);
    wholeScreenDue_ = true;
    shapeShown_.reset();
  }
  if (signals_.TakeResize()) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      resizeterm(size.ws_row, size.ws_col);
    }
    Relayout();
  }
  // Ctrl+C sent as a signal from outside counts as Ctrl+C typed.
  if (signals_.TakeInterrupt()) {
    if (stream_) {
      stream_->keys().Interrupt();
    } else {
      decoder_.Feed(CharacterCode(ControlKey('C')));
    }
  }
}

void CursesHost::EndBySignal(int signal) {
  Close();
  SignalWatch::RaiseDefault(signal);
}

}  // namespace partseek::host
