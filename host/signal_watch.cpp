// Signal flags, the self-pipe that wakes the key wait, and the handlers
// that give the terminal back before the process ends.
#include "host/signal_watch.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/host.hpp"
#include "host/terminal_session.hpp"

namespace partseek::host {

namespace {

// Signals whose default action ends the process, by how they end it here.
// A crash goes on to the previous handler; the others end the process by
// the signal with its default action.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kEndingSignals[] = {SIGHUP,    SIGQUIT, SIGTERM,   SIGUSR1, SIGUSR2, SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGXCPU,   SIGXFSZ, SIGPIPE, SIGSYS,
                                  SIGTRAP,   SIGPWR,  SIGSTKFLT, SIGIO};
constexpr int kFlagSignals[] = {SIGINT, SIGWINCH, SIGCONT, SIGTSTP};
constexpr int kMaxSignal = 65;  // above SIGRTMAX

volatile sig_atomic_t interruptFlag = 0;
volatile sig_atomic_t resizeFlag = 0;
volatile sig_atomic_t continueFlag = 0;
volatile sig_atomic_t stopFlag = 0;
volatile sig_atomic_t wakeWriteFd = -1;

struct sigaction previous[kMaxSignal];
bool replaced[kMaxSignal];

void Wake() {
  const char byte = 0;
  if (wakeWriteFd >= 0 && write(wakeWriteFd, &byte, 1) < 0) {
    // A full pipe already wakes the wait.
  }
}

void OnFlagSignal(int signal) {
  const int savedErrno = errno;
  switch (signal) {
    case SIGINT: interruptFlag = 1; break;
    case SIGWINCH: resizeFlag = 1; break;
    case SIGCONT:
      // A continue that comes before the stop was made cancels it.
      stopFlag = 0;
      continueFlag = 1;
      break;
    case SIGTSTP: stopFlag = 1; break;
    default: break;
  }
  Wake();
  errno = savedErrno;
}

[[noreturn]] void RaiseWithDefaultAction(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(signal);
  _exit(128 + signal);  // only if the default action did not end the process
}

void OnEndingSignal(int signal) {
  TerminalSession::GiveBackFromSignal();
  RaiseWithDefaultAction(signal);
}

void OnCrash(int signal, siginfo_t* info, void*) {
  TerminalSession::GiveBackFromSignal();
  sigaction(signal, &previous[signal], nullptr);
  // A fault comes again when the instruction is retried on return; a signal
  // that was sent (abort, kill) has to be raised again.
  if (info->si_code <= 0) raise(signal);
}

std::vector<int> EndingSignals() {
  std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

bool Take(volatile sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

SignalWatch::SignalWatch(BrokenPipe brokenPipe) {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw HostUnavailable(std::string("signal pipe: ") + std::strerror(errno));
  }
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  interruptFlag = 0;
  resizeFlag = 0;
  continueFlag = 0;
  stopFlag = 0;
  wakeWriteFd = wakeWrite_;

  auto install = [](int signal, struct sigaction action) {
    replaced[signal] = false;
    if (sigaction(signal, nullptr, &previous[signal]) != 0) return;
    // A signal the program was started ignoring (nohup, a background job)
    // stays ignored.
    if (previous[signal].sa_handler == SIG_IGN) return;
    replaced[signal] = sigaction(signal, &action, nullptr) == 0;
  };

  struct sigaction flag {};
  flag.sa_handler = OnFlagSignal;
  sigemptyset(&flag.sa_mask);
  // Restarting keeps terminal writes whole; the wait wakes through the pipe.
  flag.sa_flags = SA_RESTART;
  for (int signal : kFlagSignals) install(signal, flag);

  // Nothing else runs while the terminal is given back.
  struct sigaction ending {};
  ending.sa_handler = OnEndingSignal;
  sigfillset(&ending.sa_mask);
  for (int signal : EndingSignals()) {
    if (signal == SIGPIPE && brokenPipe == BrokenPipe::kFailsTheWrite) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      install(signal, ignore);
    } else {
      install(signal, ending);
    }
  }

  struct sigaction crash {};
  crash.sa_sigaction = OnCrash;
  sigfillset(&crash.sa_mask);
  crash.sa_flags = SA_SIGINFO;
  for (int signal : kCrashSignals) install(signal, crash);
  installed_ = true;
}

SignalWatch::~SignalWatch() { Restore(); }

void SignalWatch::Restore() {
  if (installed_) {
    for (int signal = 1; signal < kMaxSignal; ++signal) {
      if (replaced[signal]) sigaction(signal, &previous[signal], nullptr);
      replaced[signal] = false;
    }
    installed_ = false;
  }
  wakeWriteFd = -1;
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
  wakeRead_ = wakeWrite_ = -1;
}

void SignalWatch::DrainWake() {
  char buffer[64];
  while (read(wakeRead_, buffer, sizeof buffer) > 0) {
  }
}

bool SignalWatch::TakeInterrupt() { return Take(interruptFlag); }
bool SignalWatch::TakeResize() { return Take(resizeFlag); }
bool SignalWatch::TakeContinue() { return Take(continueFlag); }
bool SignalWatch::stopRequested() const { return stopFlag != 0; }

void SignalWatch::StopAsRequested() {
  if (stopFlag == 0) return;
  stopFlag = 0;
  // The stop is the kernel's own, by the stop signal with its default
  // action: it leaves a program in an orphaned process group running, as
  // for any program, and a SIGCONT can only come after it. A SIGSTOP sent
  // to itself would do neither: a SIGCONT that came just before it would be
  // lost, and the program left stopped.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  struct sigaction watched {};
  sigaction(SIGTSTP, &defaultAction, &watched);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &watched, nullptr);
  // Stopped and continued, or left running: either way the program goes on
  // as after a continue.
  continueFlag = 1;
}

void SignalWatch::EndBy(int signal) {
  TerminalSession::GiveBackFromSignal();
  RaiseWithDefaultAction(signal);
}

}  // namespace partseek::host
