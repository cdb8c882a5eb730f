// The one wait of the terminal layer: for input on a descriptor, for the
// signal pipe, or for a deadline, whichever comes first.
#pragma once

#include <chrono>

namespace partseek::host {

using Clock = std::chrono::steady_clock;

struct Waited {
  bool input = false;      // the input descriptor can be read
  bool inputGone = false;  // it hung up or failed: nothing more will come
  bool signal = false;     // the signal pipe woke the wait
};

// Waits on `inputFd` (-1: no input is awaited) and `wakeFd` for at most
// `timeoutMs` (-1: without a limit). A signal that interrupts the wait
// counts as a wake.
Waited WaitForInput(int inputFd, int wakeFd, int timeoutMs);

// Milliseconds from `then` to now, and from now to `deadline` (at least 0).
int MillisecondsSince(Clock::time_point then);
int MillisecondsUntil(Clock::time_point deadline);

}  // namespace partseek::host
