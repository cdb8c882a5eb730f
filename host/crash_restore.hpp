// Gives the terminal back when the program crashes or aborts (an uncaught
// exception ends in abort, without unwinding to the host's destructor): the
// tty modes from before the start and a sequence that shows the cursor
// again, both written from the signal handler with async-signal-safe calls.
// The signal then goes on to the handler that was there before, a
// sanitizer's or the default action.
#pragma once

#include <termios.h>

#include <string>

namespace partseek::host {

class CrashRestore {
 public:
  // One at a time.
  CrashRestore(const termios& modes, std::string resetSequence);
  ~CrashRestore();
  CrashRestore(const CrashRestore&) = delete;
  CrashRestore& operator=(const CrashRestore&) = delete;
};

}  // namespace partseek::host
