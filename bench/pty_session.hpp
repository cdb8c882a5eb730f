// Runs a program in a pseudo-terminal of 80 x 25 and reads what it writes
// there. Reads wait for the bytes that are expected, never for a fixed time,
// so the timings hold no sleeps; every wait has a bound so a hung child
// fails the tool instead of stalling it.
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "report.hpp"

namespace bench {

using Clock = std::chrono::steady_clock;

struct PtyChild {
  pid_t pid = -1;
  int fd = -1;
};

// `inputFd`, when given, becomes the child's standard input in place of the
// pty: keys from a pipe, the screen on the pty.
inline PtyChild Spawn(const std::vector<std::string>& argv, int inputFd = -1) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  PtyChild child;
  child.pid = forkpty(&child.fd, nullptr, nullptr, &size);
  if (child.pid < 0) {
    std::perror("forkpty");
    std::exit(2);
  }
  if (child.pid == 0) {
    if (inputFd >= 0 && dup2(inputFd, STDIN_FILENO) < 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return child;
}

// Reads whatever arrives within timeout_ms; false at the end of the output.
inline bool ReadSome(int fd, int timeout_ms, std::string& out, Clock::time_point* last_byte) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeout_ms) <= 0) return true;
  char buffer[65536];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  if (last_byte) *last_byte = Clock::now();
  out.append(buffer, static_cast<size_t>(n));
  return true;
}

// Reads until the output holds needle and then nothing more comes for
// quiet_ms; the quiet period only confirms the frame is over, the caller
// times to *last_byte, the arrival of its final byte.
inline std::string ReadFrame(int fd, std::string_view needle, int quiet_ms, int bound_ms,
                             Clock::time_point* last_byte = nullptr) {
  std::string out;
  const auto deadline = Clock::now() + std::chrono::milliseconds(bound_ms);
  while (out.find(needle) == std::string::npos) {
    if (Clock::now() > deadline || !ReadSome(fd, 20, out, last_byte)) {
      std::fprintf(stderr, "no \"%.*s\" within %d ms; the last bytes read:\n",
                   static_cast<int>(needle.size()), needle.data(), bound_ms);
      const size_t from = out.size() > 300 ? out.size() - 300 : 0;
      for (size_t i = from; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        std::fprintf(stderr, c < 32 || c == 127 ? "\\x%02x" : "%c", c);
      }
      std::fprintf(stderr, "\n");
      std::exit(2);
    }
  }
  for (;;) {
    const size_t before = out.size();
    if (!ReadSome(fd, quiet_ms, out, last_byte) || out.size() == before) break;
    if (Clock::now() > deadline) break;
  }
  return out;
}

inline void Send(int fd, std::string_view keys) {
  if (write(fd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    std::perror("write to pty");
    std::exit(2);
  }
}

// Drains the output to the end and reaps the child with its resource use.
// A key the child should end on is sent again at each idle read, since a
// program may drop keys typed before it starts waiting for them.
inline int Finish(PtyChild& child, rusage* usage = nullptr, std::string_view nudge = {}) {
  std::string rest;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < deadline && ReadSome(child.fd, 100, rest, nullptr)) {
    if (!nudge.empty()) {
      // A nudge that cannot be written shows as the end of the reads.
      [[maybe_unused]] const ssize_t sent = write(child.fd, nudge.data(), nudge.size());
    }
    int status = 0;
    rusage ignored{};
    if (wait4(child.pid, &status, WNOHANG, usage ? usage : &ignored) == child.pid) {
      close(child.fd);
      return status;
    }
  }
  int status = 0;
  rusage ignored{};
  if (Clock::now() >= deadline) kill(child.pid, SIGKILL);
  wait4(child.pid, &status, 0, usage ? usage : &ignored);
  close(child.fd);
  return status;
}

// Ctrl+C breaks partseek off at any prompt; the break report then waits
// for one more key before the program ends.
inline int BreakOff(PtyChild& child, rusage* usage = nullptr, int bound_ms = 10000) {
  Send(child.fd, "\x03");
  ReadFrame(child.fd, "to system", 20, bound_ms);
  return Finish(child, usage, "\r");
}

}  // namespace bench
