// The signals the terminal layer follows while it runs. Ctrl+C sent from
// outside, a resize, a stop request and a continue only set flags and wake
// the key wait through a pipe; the wait acts on them. Every signal whose
// default action ends the process gives the terminal back at once, from the
// handler (the program may be stuck in a write to a terminal that stopped
// reading), and then ends the process by that signal. A crash gives it back
// and goes on to the handler that was there before (a sanitizer's, or the
// default action). A signal ignored at start stays ignored.
#pragma once

namespace partseek::host {

class SignalWatch {
 public:
  // What a broken pipe does: end the program like the other ending signals,
  // or fail the write (for a host whose output is a pipe and whose keys come
  // from the terminal: the failed write unwinds to the restore).
  enum class BrokenPipe { kEnds, kFailsTheWrite };

  // Installs the handlers. Throws HostUnavailable when the wake-up pipe
  // cannot be made. One at a time.
  explicit SignalWatch(BrokenPipe brokenPipe = BrokenPipe::kEnds);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Puts the previous handlers back and closes the pipe; idempotent.
  void Restore();

  // Readable after any watched signal until DrainWake.
  int wakeFd() const { return wakeRead_; }
  void DrainWake();

  bool TakeInterrupt();  // SIGINT
  bool TakeResize();     // SIGWINCH
  bool TakeContinue();   // SIGCONT
  // SIGTSTP that no SIGCONT has come after.
  bool stopRequested() const;

  // Stops the process as a pending stop request asks (none is pending once
  // a SIGCONT came after it); returns once it goes on, with a continue to
  // take.
  void StopAsRequested();

  // Gives the terminal back and ends the process by `signal` with its
  // default action, so that the exit status tells the signal.
  [[noreturn]] static void EndBy(int signal);

 private:
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  bool installed_ = false;
};

}  // namespace partseek::host
