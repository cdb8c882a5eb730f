// The host when standard output is not a terminal: not one terminal control
// sequence is written. The screen goes out as text (ScreenText) each time
// the program waits for a line, at its first key wait and at the first one
// after each Enter it took, and once more at Close; keys looked at ahead
// count for nothing. Bells are dropped.
//
// The keys come from standard input: a stream, or the terminal in raw mode,
// held by a terminal session as the terminal host holds it (given back at
// every way out, at a stop, taken again after it; SIGINT is Ctrl+C). While
// the terminal is held a broken pipe fails the write, which unwinds to the
// restore, instead of ending the program with the terminal left raw.
#pragma once

#include <memory>
#include <optional>

#include "host/host.hpp"
#include "host/key_source.hpp"
#include "host/key_wait.hpp"
#include "host/locale_setting.hpp"
#include "host/signal_watch.hpp"
#include "host/terminal_session.hpp"

namespace partseek::host {

class TextOutputHost final : public Host {
 public:
  // Keys from the terminal on `inputFd` when `keysFromTerminal`, else from
  // the stream there. Throws HostUnavailable.
  TextOutputHost(const TextScreen& screen, int inputFd, bool keysFromTerminal, int outputFd);
  TextOutputHost(const TextOutputHost&) = delete;
  TextOutputHost& operator=(const TextOutputHost&) = delete;

  // Throws HostUnavailable when the screen cannot be written or the keys
  // cannot be read.
  Key WaitKey() override;
  Key WaitClosingKey() override { return WaitKey(); }
  std::optional<Key> PeekKey() override;
  void DiscardTypeAhead() override { keys_->Clear(); }
  // The final picture holds the report.
  void ShowEnding(const std::vector<std::string>&) override {}
  // Never asked for: no one watches a redirected screen, so nothing waits.
  void PauseBriefly() override {}
  bool KeysAndScreenOnTerminal() const override { return false; }

  // Gives the terminal back first, then writes the final picture.
  void Close() override;

 private:
  void WriteScreen();

  const TextScreen& screen_;
  int outputFd_;
  LocaleSetting locale_;                    // what the terminal's key bytes mean
  std::optional<SignalWatch> signals_;      // only while the terminal is held
  std::optional<TerminalSession> session_;  // likewise
  std::unique_ptr<KeySource> keys_;
  std::optional<KeyWait> wait_;
  bool lineAwaited_ = true;  // the next key wait starts a line
  bool closed_ = false;
};

}  // namespace partseek::host
