// The program's hold on the terminal as one session that undoes itself.
// The user's modes are captured once, when the session starts, and are what
// every way out puts back. Each further change made to the terminal (the
// program's modes, keypad transmit, colours, the cursor's visibility and
// shape) is recorded with the bytes that undo it, and GiveBack undoes them
// in reverse order. The same undo serves the normal end, a stop, an ending
// signal, a crash and running out of memory; from a signal handler it runs
// with async-signal-safe calls only and never waits for a terminal that has
// stopped reading.
#pragma once

#include <termios.h>

#include <cstddef>
#include <string_view>

namespace partseek::host {

class TerminalSession {
 public:
  // Takes the terminal whose modes are on `modesFd` and whose undo bytes go
  // to `outputFd` (-1: none are written, the output is no terminal). Throws
  // HostUnavailable when `modesFd` is no terminal. One session at a time.
  TerminalSession(int modesFd, int outputFd);
  // Gives the terminal back.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  const termios& userModes() const { return userModes_; }

  // Puts the terminal in the program's `modes`, now and at every Retake.
  // Throws HostUnavailable.
  void SetModes(const termios& modes);

  // Records a change that `apply` makes (written now and at every Retake)
  // and `undo` gives back. Each is at most kMaxBytes long; longer ones are
  // a programming error and throw std::length_error.
  void Record(std::string_view apply, std::string_view undo);

  // The terminal as the user had it: every recorded change undone in
  // reverse, then the user's modes. Until the next Retake, further calls do
  // nothing.
  void GiveBack() noexcept;

  // After a stop or a continue: the program's modes and every recorded
  // change made again. Throws HostUnavailable.
  void Retake();

  // For an ending signal or a crash: GiveBack of the session that runs, if
  // any, with pending output dropped where the terminal takes nothing more.
  // Async-signal-safe; never blocks.
  static void GiveBackFromSignal() noexcept;

  static constexpr std::size_t kMaxSteps = 8;
  static constexpr std::size_t kMaxBytes = 96;

 private:
  struct Step {
    char apply[kMaxBytes];
    std::size_t applyLength;
    char undo[kMaxBytes];
    std::size_t undoLength;
  };

  void Undo(bool fromSignal) noexcept;
  void Write(const char* bytes, std::size_t length, bool fromSignal) noexcept;

  int modesFd_;
  int outputFd_;
  termios userModes_{};
  termios programModes_{};
  bool programModesSet_ = false;
  Step steps_[kMaxSteps];
  volatile std::size_t stepCount_ = 0;  // steps complete and visible to a signal handler
  volatile bool given_ = false;         // every change is undone
};

}  // namespace partseek::host
