// Crash signal handlers that restore the terminal and chain on.
#include "host/crash_restore.hpp"

#include <unistd.h>

#include <csignal>
#include <utility>

namespace partseek::host {

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kCrashSignalCount = sizeof kCrashSignals / sizeof kCrashSignals[0];

// Set before the handlers are installed and left alone while they are.
int terminal = -1;
termios savedModes;
std::string resetSequence;
struct sigaction previous[kCrashSignalCount];

void OnCrash(int signal, siginfo_t* info, void*) {
  tcsetattr(terminal, TCSANOW, &savedModes);
  if (!resetSequence.empty() &&
      write(STDOUT_FILENO, resetSequence.data(), resetSequence.size()) < 0) {
    // Nothing more can be done for the terminal here.
  }
  for (int i = 0; i < kCrashSignalCount; ++i) {
    if (kCrashSignals[i] == signal) sigaction(signal, &previous[i], nullptr);
  }
  // A fault comes again when the instruction is retried on return; a signal
  // that was sent (abort, kill) has to be raised again.
  if (info->si_code <= 0) raise(signal);
}

}  // namespace

CrashRestore::CrashRestore(int terminalFd, const termios& modes, std::string sequence) {
  terminal = terminalFd;
  savedModes = modes;
  resetSequence = std::move(sequence);
  struct sigaction action {};
  action.sa_sigaction = OnCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  for (int i = 0; i < kCrashSignalCount; ++i) sigaction(kCrashSignals[i], &action, &previous[i]);
}

CrashRestore::~CrashRestore() {
  for (int i = 0; i < kCrashSignalCount; ++i) sigaction(kCrashSignals[i], &previous[i], nullptr);
}

}  // namespace partseek::host
