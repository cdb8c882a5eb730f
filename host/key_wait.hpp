// The key wait both hosts share: input from the key source, the signal
// pipe and a deadline, and what the signals ask for. A stop request gives
// the terminal back and stops the program; a continue takes the terminal
// again; SIGINT is Ctrl+C after the keys typed so far. What only the host
// can do (repaint, take a new size) is reported back.
#pragma once

#include "host/key_source.hpp"
#include "host/signal_watch.hpp"
#include "host/terminal_session.hpp"

namespace partseek::host {

struct SignalEvents {
  bool continued = false;  // the program went on after a stop, or was sent SIGCONT
  bool resized = false;
};

class KeyWait {
 public:
  // `signals` may be null: none are watched (keys from a stream, the
  // screen as text); `session` likewise: no terminal is held.
  KeyWait(KeySource& keys, SignalWatch* signals, TerminalSession* session)
      : keys_(keys), signals_(signals), session_(session) {}

  // Waits at most `timeoutMs` (-1: without a limit) for input or a signal,
  // takes what came, then acts on the signals.
  SignalEvents Wait(int timeoutMs);
  SignalEvents HandleSignals();

 private:
  KeySource& keys_;
  SignalWatch* signals_;
  TerminalSession* session_;
};

}  // namespace partseek::host
