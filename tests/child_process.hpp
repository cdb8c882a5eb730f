// A forked child for what must run in a process of its own (an ending
// signal, a terminal that blocks, a host on standard input and output), its
// bounded waits for its end or its stop, whether it sleeps in a write that
// is not taken, and a pipe on which it tells the test how far it got. A
// child still running when the test is done is killed, so that a failing
// test cannot hang.
#pragma once

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/pipe.hpp"
#include "tests/poll_and_read.hpp"

namespace partseek::host {

class ChildProcess {
 public:
  // The exit status of a child whose body threw.
  static constexpr int kThrew = 99;

  // Runs `body` in a forked child, which then ends with the result as its
  // exit status, without running the test's exit handlers.
  explicit ChildProcess(const std::function<int()>& body) {
    std::fflush(nullptr);  // else the child writes the test's buffered output again
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      int result = kThrew;
      try {
        result = body();
      } catch (...) {
        // ends with kThrew
      }
      _exit(result);
    }
  }
  ~ChildProcess() {
    if (!status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  // Whether the child sleeps in a write to `fd`: what it writes is not
  // taken. Only where the system tells (see CanTellBlockedWrites).
  bool BlockedInAWrite(int fd) const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/syscall");
    std::string number;
    std::string firstArgument;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(fd));  // as the file has it
    return file >> number >> firstArgument && number == std::to_string(SYS_write) &&
           firstArgument == hex;
  }
  static bool CanTellBlockedWrites() {
    std::ifstream file("/proc/self/syscall");
    std::string number;
    return static_cast<bool>(file >> number);
  }
  void Send(int signal) const { kill(pid_, signal); }

  // The wait status once the child has ended, waiting at most `bound`;
  // nothing while it still runs.
  std::optional<int> WaitEnd(std::chrono::milliseconds bound) {
    testing::PollUntil(
        [&] {
          NextChange(0);
          return status_.has_value();
        },
        "the child's end", bound, kCheckInterval);
    return status_;
  }

  // Whether the child has stopped (SIGSTOP and the like) within `bound`.
  bool WaitStopped(std::chrono::milliseconds bound) {
    bool stopped = false;
    testing::PollUntil(
        [&] {
          const std::optional<int> change = NextChange(WUNTRACED);
          stopped = change && WIFSTOPPED(*change);
          return stopped || status_.has_value();
        },
        "the child's stop", bound, kCheckInterval);
    return stopped;
  }

 private:
  // How often a wait looks at the child.
  static constexpr std::chrono::milliseconds kCheckInterval{2};

  // The child's next change of state that waitpid reports with `options`
  // (besides WNOHANG), without waiting; an end is kept, and after it there
  // is no change.
  std::optional<int> NextChange(int options) {
    int status = 0;
    if (status_ || waitpid(pid_, &status, WNOHANG | options) != pid_) return std::nullopt;
    if (!WIFSTOPPED(status)) status_ = status;
    return status;
  }

  pid_t pid_ = -1;
  std::optional<int> status_;
};

// How a child ended, for failure messages.
inline std::string DescribeEnd(std::optional<int> status) {
  if (!status) return "still running";
  if (WIFSIGNALED(*status)) return "ended by signal " + std::to_string(WTERMSIG(*status));
  if (WIFEXITED(*status)) return "exited with " + std::to_string(WEXITSTATUS(*status));
  return "status " + std::to_string(*status);
}

// One byte at a time from the child to the test.
class ReportPipe {
 public:
  // In the child.
  void Send(char byte) const {
    if (write(pipe_.writeEnd(), &byte, 1) != 1) _exit(ChildProcess::kThrew);
  }
  // In the test: the next byte, waiting at most `timeoutMs`.
  std::optional<char> Receive(int timeoutMs) const {
    const std::string byte =
        testing::ReadAtLeast(pipe_.readEnd(), 1, std::chrono::milliseconds(timeoutMs), 1);
    if (byte.empty()) return std::nullopt;
    return byte[0];
  }

 private:
  testing::Pipe pipe_;
};

}  // namespace partseek::host
