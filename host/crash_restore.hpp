// Gives the terminal back when the program crashes or aborts (an uncaught
// exception ends in abort, without unwinding to the host's destructor): the
// tty modes from before the start and a sequence written to standard output
// that shows the cursor again, both from the signal handler with
// async-signal-safe calls.
// The signal then goes on to the handler that was there before, a
// sanitizer's or the default action.
#pragma once

#include <termios.h>

#include <string>

namespace partseek::host {

class CrashRestore {
 public:
  // One at a time.
  // `modes` go back to the terminal on `terminalFd`; `resetSequence` may be
  // empty.
  CrashRestore(int terminalFd, const termios& modes, std::string resetSequence);
  ~CrashRestore();
  CrashRestore(const CrashRestore&) = delete;
  CrashRestore& operator=(const CrashRestore&) = delete;
};

}  // namespace partseek::host
