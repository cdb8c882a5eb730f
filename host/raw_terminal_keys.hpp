// Keys from the terminal while the screen goes elsewhere (standard output
// redirected). Nothing is written to the terminal, so no terminal
// description is used: raw mode is set with termios alone, and the bytes are
// decoded by KeyDecoder's own table of escape sequences and UTF-8.
// Every way out gives the modes back: Close, the destructor, SIGTERM,
// SIGHUP, SIGQUIT, a lost terminal, a crash or abort. SIGINT sent from
// outside counts as Ctrl+C typed; after a stop raw mode is set again. While
// the modes are changed SIGPIPE is ignored: a reader of the output that goes
// away then fails the write, which unwinds to the restore, instead of ending
// the program with the terminal left raw.
#pragma once

#include <termios.h>

#include <chrono>
#include <csignal>
#include <optional>

#include "host/crash_restore.hpp"
#include "host/key_decoder.hpp"
#include "host/key_source.hpp"
#include "host/signal_watch.hpp"

namespace partseek::host {

class RawTerminalKeys final : public KeySource {
 public:
  // Takes over the terminal on `fd`. Throws HostUnavailable. One at a time.
  explicit RawTerminalKeys(int fd);
  ~RawTerminalKeys() override;
  RawTerminalKeys(const RawTerminalKeys&) = delete;
  RawTerminalKeys& operator=(const RawTerminalKeys&) = delete;

  Key WaitKey() override;
  std::optional<Key> PeekKey() override;
  void DiscardTypeAhead() override;
  void Close() noexcept override;

 private:
  void SetRawModes();
  // Takes what has come, waiting at most `timeoutMs` (-1: for ever) for it.
  void TakeInput(int timeoutMs);
  void Read();
  void HandleSignals();
  [[noreturn]] void EndBySignal(int signal);

  int fd_;
  termios startModes_{};
  SignalWatch signals_;
  std::optional<CrashRestore> crashRestore_;
  struct sigaction previousPipeAction_ {};
  KeyDecoder decoder_{{}};
  std::chrono::steady_clock::time_point lastInput_;
  bool closed_ = false;
};

}  // namespace partseek::host
