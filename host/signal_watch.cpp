// Signal flags and the self-pipe that wakes the key wait.
#include "host/signal_watch.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>

namespace partseek::host {

namespace {

constexpr int kWatched[] = {SIGINT, SIGWINCH, SIGCONT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kWatchedCount = sizeof kWatched / sizeof kWatched[0];

volatile sig_atomic_t interruptFlag = 0;
volatile sig_atomic_t resizeFlag = 0;
volatile sig_atomic_t continueFlag = 0;
volatile sig_atomic_t endingSignal = 0;
volatile sig_atomic_t wakeWriteFd = -1;

struct sigaction previous[kWatchedCount];
bool replaced[kWatchedCount];

void OnSignal(int signal) {
  const int savedErrno = errno;
  switch (signal) {
    case SIGINT: interruptFlag = 1; break;
    case SIGWINCH: resizeFlag = 1; break;
    case SIGCONT: continueFlag = 1; break;
    default:
      if (endingSignal == 0) endingSignal = signal;
      break;
  }
  const char byte = 0;
  if (wakeWriteFd >= 0 && write(wakeWriteFd, &byte, 1) < 0) {
    // A full pipe already wakes the wait.
  }
  errno = savedErrno;
}

bool Take(volatile sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

SignalWatch::SignalWatch() {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "signal pipe");
  }
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  interruptFlag = 0;
  resizeFlag = 0;
  continueFlag = 0;
  endingSignal = 0;
  wakeWriteFd = wakeWrite_;

  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Restarting keeps terminal writes whole; the wait wakes through the pipe.
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < kWatchedCount; ++i) {
    replaced[i] = false;
    if (sigaction(kWatched[i], nullptr, &previous[i]) != 0) continue;
    // A signal the program was started ignoring (nohup, a background job)
    // stays ignored.
    if (previous[i].sa_handler == SIG_IGN) continue;
    replaced[i] = sigaction(kWatched[i], &action, nullptr) == 0;
  }
  installed_ = true;
}

SignalWatch::~SignalWatch() { Restore(); }

void SignalWatch::Restore() {
  if (installed_) {
    for (int i = 0; i < kWatchedCount; ++i) {
      if (replaced[i]) sigaction(kWatched[i], &previous[i], nullptr);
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
int SignalWatch::ending() const { return endingSignal; }

void SignalWatch::RaiseDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(signal);
  std::_Exit(128 + signal);  // only if the default action did not end the process
}

}  // namespace partseek::host
