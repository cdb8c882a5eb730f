// The terminal host: shows the 25 x 80 text screen on the terminal and is
// the program's keyboard. It is made of parts with one job each: the
// terminal session (every change made to the terminal, and its undo), the
// signal watch, the renderer (the model on the terminal) and the key source
// (keys typed on the terminal, or read from standard input when that is
// redirected; the terminal then only shows the screen, and its keyboard
// keeps the signal keys: Ctrl+C there counts as Ctrl+C typed, Ctrl+Z stops
// the program, Ctrl+\ ends it).
//
// It draws on the terminal's normal screen, not the alternate one, so the
// last picture stays after the end. Every way out gives the terminal back
// in the modes it had: Close, the destructor, a stop, every signal that
// ends the program, a lost terminal, a crash.
#pragma once

#include <memory>
#include <optional>

#include "console/text_screen.hpp"
#include "host/curses_renderer.hpp"
#include "host/host.hpp"
#include "host/key_source.hpp"
#include "host/key_wait.hpp"
#include "host/locale_setting.hpp"
#include "host/signal_watch.hpp"
#include "host/terminal_session.hpp"

struct screen;  // the curses library's SCREEN

namespace partseek::host {

enum class KeysFrom { kTerminal, kStandardInput };

class CursesHost final : public Host {
 public:
  // Takes over the terminal, with the keys from where `keys` says. Nothing
  // is drawn until the first wait. Throws HostUnavailable.
  CursesHost(TextScreen& screen, KeysFrom keys);
  ~CursesHost() override;
  CursesHost(const CursesHost&) = delete;
  CursesHost& operator=(const CursesHost&) = delete;

  // Shows the final picture with the cursor at its place and gives the
  // terminal back; idempotent. The keyboard must not be used afterwards.
  void Close() override;

  // While the terminal is smaller than 80 x 25 its notice shows and keys
  // are kept for after the resize, but Ctrl+C breaks off at once.
  Key WaitKey() override;
  Key WaitClosingKey() override;
  std::optional<Key> PeekKey() override;
  void DiscardTypeAhead() override;
  // On a terminal too small for the screen, the report replaces the notice.
  void ShowEnding(const std::vector<std::string>& lines) override { renderer_->ShowEnding(lines); }
  void PauseBriefly() override;
  bool KeysAndScreenOnTerminal() const override { return keysFrom_ == KeysFrom::kTerminal; }

 private:
  // The curses library's screen, deleted at the end.
  struct CursesScreen {
    CursesScreen();
    ~CursesScreen();
    ::screen* screen = nullptr;
  };

  Key WaitFor(bool anyKey);
  void Wait(int timeoutMs);
  void ActOn(SignalEvents events);
  void TakeTerminalSize();

  KeysFrom keysFrom_;
  LocaleSetting locale_;
  // Made before the curses library starts (curses_), which then leaves
  // every signal to it.
  SignalWatch signals_;
  TerminalSession session_;
  CursesScreen curses_;
  std::optional<CursesRenderer> renderer_;
  std::unique_ptr<KeySource> keys_;
  std::optional<KeyWait> wait_;
  bool closed_ = false;
};

}  // namespace partseek::host
