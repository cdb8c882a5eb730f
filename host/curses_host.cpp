// The terminal host: start, the key wait with its signals, and the end.
#include "host/curses_host.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "host/capability.hpp"
#include "host/input_wait.hpp"
#include "host/key_setup.hpp"
#include "host/locale_charset.hpp"
#include "host/stream_input.hpp"
#include "host/terminal_check.hpp"
#include "host/terminal_keys.hpp"

#ifdef PARTSEEK_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

// Last: term.h defines macros with short names (lines, columns, bell, ...).
#include <curses.h>
#include <term.h>

namespace partseek::host {

namespace {

constexpr int kPauseMs = 300;
constexpr Key kCtrlC = ControlKey('C');

// The curses library has already queued the switch to the alternate screen
// when it starts: send the queue, switch back at once, and empty both
// capabilities so that nothing later switches again.
void StayOnNormalScreen() {
  char* enter = tigetstr("smcup");
  char* leave = tigetstr("rmcup");
  // Showing the cursor, as it is at the start, makes the library send what
  // it queued; an update would draw the whole empty screen, a delay sleep.
  curs_set(1);
  if (Present(leave)) {
    putp(leave);
    std::fflush(stdout);  // putp writes through stdio, not the library's own buffer
    leave[0] = '\0';
  }
  if (Present(enter)) enter[0] = '\0';
  // The normal screen holds whatever was there: paint it all afresh.
  clearok(curscr, TRUE);
}

// Deletes a screen whose start must leave no trace on the terminal: what
// the library queued for it then goes to /dev/null.
void DeleteUnsent(::screen* screen) {
  const int terminal = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool diverted = terminal >= 0 && null >= 0 && dup2(null, STDOUT_FILENO) >= 0;
  delscreen(screen);
  if (diverted) dup2(terminal, STDOUT_FILENO);
  if (null >= 0) close(null);
  if (terminal >= 0) close(terminal);
}

termios ModesNow(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) {
    throw HostUnavailable(std::string("terminal modes: ") + std::strerror(errno));
  }
  return modes;
}

}  // namespace

CursesHost::CursesScreen::CursesScreen() {
  errno = 0;
  {
#ifdef PARTSEEK_SANITIZE
    // A newterm that fails (an unknown type) leaves the screen it began
    // behind, where nothing can free it, as the program ends: the
    // library's, not the program's, to answer for.
    const __lsan::ScopedDisabler libraryLeaks;
#endif
    screen = newterm(nullptr, stdout, stdin);
  }
  if (screen == nullptr) {
    if (errno == ENOMEM) throw std::bad_alloc();
    throw NoScreenFor();
  }
  if (!CanPlaceCursor()) {
    // The modes the library set at its start are the session's to give
    // back, as the host unwinds.
    DeleteUnsent(screen);
    throw CannotPlaceCursor();
  }
}

CursesHost::CursesScreen::~CursesScreen() { delscreen(screen); }

CursesHost::CursesHost(TextScreen& screen, KeysFrom keys)
    : keysFrom_(keys),
      session_(keys == KeysFrom::kTerminal ? STDIN_FILENO : STDOUT_FILENO, STDOUT_FILENO) {
  // The library keeps its own idea of the modes it sets (Enter as CR and
  // no output translation of line ends among them): they are set through it
  // and then become the session's.
  if (keysFrom_ == KeysFrom::kTerminal) {
    raw();  // Ctrl+C, Ctrl+S, Ctrl+Q, Ctrl+Z arrive as keys
  } else {
    cbreak();  // the terminal's Ctrl+C, Ctrl+Z and Ctrl+\ stay signals
  }
  noecho();
  nonl();
  session_.SetModes(ModesNow(keysFrom_ == KeysFrom::kTerminal ? STDIN_FILENO : STDOUT_FILENO));
  // The library never reads the keys, and must not cut an update short
  // while some are waiting.
  typeahead(-1);
  StayOnNormalScreen();
  const LocaleCharset charset = ReadLocaleCharset();
  if (keysFrom_ == KeysFrom::kTerminal) {
    // Keypad transmit: the keys send the sequences the description names.
    const std::string on = Capability("smkx");
    const std::string off = Capability("rmkx");
    if (!on.empty() && !off.empty()) session_.Record(on, off);
    keys_ = std::make_unique<TerminalKeys>(STDIN_FILENO, TerminalKeySetup(true, charset));
  } else {
    keys_ = std::make_unique<StreamInput>(STDIN_FILENO);
  }
  renderer_.emplace(screen, session_, STDOUT_FILENO, charset);
  wait_.emplace(*keys_, &signals_, &session_);
}

CursesHost::~CursesHost() {
  try {
    Close();
  } catch (...) {
    // Short of memory on the way out: the session still gives the terminal
    // back below.
  }
}

void CursesHost::Close() {
  if (closed_) return;
  closed_ = true;
  renderer_->RenderFinal();
  session_.GiveBack();
  signals_.Restore();
  locale_.Restore();
}

Key CursesHost::WaitKey() { return WaitFor(false); }

Key CursesHost::WaitClosingKey() { return WaitFor(true); }

Key CursesHost::WaitFor(bool anyKey) {
  for (;;) {
    ActOn(wait_->HandleSignals());
    if (renderer_->fits() || anyKey) {
      if (const std::optional<Key> key = keys_->Take()) return *key;
    } else if (keys_->DropUntil(kCtrlC)) {
      // The notice says Ctrl+C ends the program: it breaks off at once; the
      // keys before it would have been dropped by the break-off anyway.
      return *keys_->Take();
    }
    renderer_->Render();
    Wait(keys_->WaitLimitMs());
  }
}

std::optional<Key> CursesHost::PeekKey() {
  Wait(0);
  if (!renderer_->fits()) return std::nullopt;
  return keys_->Peek();
}

void CursesHost::DiscardTypeAhead() { keys_->Clear(); }

void CursesHost::PauseBriefly() {
  renderer_->Render();
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kPauseMs);
  for (int left = kPauseMs; left > 0; left = MillisecondsUntil(end)) {
    Wait(left);
    renderer_->Render();  // after a resize or a stop meanwhile
  }
}

void CursesHost::Wait(int timeoutMs) { ActOn(wait_->Wait(timeoutMs)); }

void CursesHost::ActOn(SignalEvents events) {
  if (events.continued) {
    // The shell may have written over the screen, and the size may be new.
    TakeTerminalSize();
    renderer_->RepaintAll();
  } else if (events.resized) {
    TakeTerminalSize();
  }
}

void CursesHost::TakeTerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  renderer_->Relayout();
}

}  // namespace partseek::host
