// The signals the terminal layer follows while it runs: Ctrl+C sent from
// outside, a resize, a continue after a stop, and the signals that end the
// program. The handlers only set flags and wake the key wait through a pipe;
// the wait acts on them.
#pragma once

namespace partseek::host {

class SignalWatch {
 public:
  // Installs the handlers; a signal that was ignored stays ignored. Throws
  // std::system_error when the wake-up pipe cannot be made. One at a time.
  SignalWatch();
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
  // SIGTERM, SIGHUP or SIGQUIT: the number of the first one that came, else 0.
  int ending() const;

  // Ends the process by `signal` with its default action, so that the exit
  // status tells the signal.
  [[noreturn]] static void RaiseDefault(int signal);

 private:
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  bool installed_ = false;
};

}  // namespace partseek::host
