// The terminal host: shows the 25 x 80 text screen on the terminal through
// ncursesw and is the program's keyboard. It draws on the terminal's normal
// screen, not the alternate one, so the last picture stays after the end.
// Every way out (Close, the destructor, SIGTERM, SIGHUP, SIGQUIT, a lost
// terminal, a crash or abort) gives the terminal back in the modes it had.
//
// With standard input redirected the keys come from the stream instead
// (StreamInput), never through ncurses; the terminal only shows the screen.
// Its keyboard then keeps the signal keys: Ctrl+C there counts as Ctrl+C
// typed, Ctrl+\ and Ctrl+Z act as they do for any program.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "console/text_screen.hpp"
#include "host/cell_look.hpp"
#include "host/crash_restore.hpp"
#include "host/host.hpp"
#include "host/key_decoder.hpp"
#include "host/signal_watch.hpp"
#include "host/stream_input.hpp"

struct screen;   // ncurses' SCREEN
struct _win_st;  // ncurses' WINDOW

namespace partseek::host {

enum class KeysFrom { kTerminal, kStandardInput };

class CursesHost final : public Host {
 public:
  // Takes over the terminal. Nothing is drawn until the first wait.
  // Throws HostUnavailable.
  explicit CursesHost(TextScreen& screen, KeysFrom keys = KeysFrom::kTerminal);
  ~CursesHost() override;
  CursesHost(const CursesHost&) = delete;
  CursesHost& operator=(const CursesHost&) = delete;

  // Shows the final picture with the cursor at its place and gives the
  // terminal back; idempotent. The keyboard must not be used afterwards.
  void Close() override;

  // Keys typed while the terminal is smaller than 80 x 25 are kept until it
  // is large enough again. A failed read of the stream throws
  // HostUnavailable.
  Key WaitKey() override;
  std::optional<Key> PeekKey() override;
  void DiscardTypeAhead() override;
  void PauseBriefly() override;
  bool IsConsole() const override { return stream_ == nullptr; }

 private:
  // Restores the character type the host switched to UTF-8.
  class LocaleSetting {
   public:
    LocaleSetting();
    ~LocaleSetting();
    void Restore();

   private:
    std::string previous_;
    bool restored_ = false;
  };

  void Start();
  std::optional<Key> TakeKey();
  void Relayout();
  std::pair<int, int> CursorCell() const;  // terminal row and column, from 0
  void Render();
  void DrawModel();
  void DrawNotice();
  void PlaceCursor(bool shown);
  void Wait(int timeoutMs);
  void TakeInput(bool expectInput);
  void HandleSignals();
  [[noreturn]] void EndBySignal(int signal);

  TextScreen& screen_;
  LocaleSetting locale_;
  SignalWatch signals_;
  ::screen* terminal_ = nullptr;
  ::_win_st* input_ = nullptr;           // never drawn on, so reading never refreshes
  std::unique_ptr<StreamInput> stream_;  // the keys, when not from the terminal
  std::optional<CrashRestore> crashRestore_;
  KeyDecoder decoder_{{}};
  Palette palette_ = Palette::kMonochrome;
  const char* shapeSequence_ = nullptr;  // the terminal's cursor-shape capability
  bool closed_ = false;
  int height_ = 0;  // the terminal's size
  int width_ = 0;
  bool fits_ = false;  // at least 80 x 25
  int top_ = 0;        // where row 1, column 1 of the model lies on the terminal
  int left_ = 0;
  bool wholeScreenDue_ = true;  // the next render draws every cell
  bool cursorShown_ = false;
  std::optional<CursorShape> shapeShown_;
  std::chrono::steady_clock::time_point lastInput_;
};

}  // namespace partseek::host
