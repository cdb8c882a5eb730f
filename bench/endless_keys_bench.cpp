// Peak resident size of partseek while its keys come from an endless
// writer, as `yes | partseek` gives them: "y" and a line end, as fast as
// the pipe takes them, for a few seconds, once with the screens going to
// /dev/null and once with the screen drawn on an 80 x 25 pty. The program
// reads its keys only as fast as it takes them, so the figure stays that of
// a short session however long the input runs. Goal: at most 32 MiB each.
// Usage: endless_keys_bench PARTSEEK [REPORT.md]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pty_session.hpp"

namespace {

constexpr auto kFeedTime = std::chrono::seconds(3);
constexpr long kGoalKib = 32 * 1024;

void Fail(const char* what) {
  std::perror(what);
  std::exit(2);
}

// The program with its keys from `keys` and both outputs to /dev/null.
pid_t SpawnToNull(const std::string& program, int keys) {
  const pid_t pid = fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(keys, STDIN_FILENO) < 0 || dup2(null, STDOUT_FILENO) < 0 ||
        dup2(null, STDERR_FILENO) < 0) {
      _exit(127);
    }
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Writes "y\n" into `keys` for kFeedTime as fast as the pipe takes it, and
// reads away what the program writes to `screen` (-1: nothing to read), so
// that only the program's own pace holds it back. The bytes written.
long long Feed(pid_t pid, int keys, int screen) {
  std::string chunk;
  for (int i = 0; i < 16384; ++i) chunk += "y\n";
  long long written = 0;
  const auto deadline = bench::Clock::now() + kFeedTime;
  while (bench::Clock::now() < deadline) {
    pollfd fds[2] = {{keys, POLLOUT, 0}, {screen, POLLIN, 0}};
    if (poll(fds, 2, 20) < 0 && errno != EINTR) Fail("poll");
    if (fds[0].revents & POLLOUT) {
      const ssize_t count = write(keys, chunk.data(), chunk.size());
      if (count > 0) written += count;
      if (count < 0 && errno != EAGAIN && errno != EINTR) Fail("write to the program's keys");
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      char buffer[65536];
      if (read(screen, buffer, sizeof buffer) <= 0) break;
    }
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid) {
      std::fprintf(stderr, "the program ended while keys still came\n");
      std::exit(2);
    }
  }
  return written;
}

// Ends the program and reports its peak resident size, and how many keys
// it read at the least: what was written less what the pipe can still hold.
void Report(const char* report, const char* figure, pid_t pid, int keys, long long written) {
  const long long keysRead = written - fcntl(keys, F_GETPIPE_SZ);
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) Fail("wait4");
  }
  std::printf("%s: %.1f MiB of keys read in %lld s\n", figure, keysRead / 1048576.0,
              static_cast<long long>(kFeedTime.count()));
  char text[64];
  std::snprintf(text, sizeof text, "%.2f MiB", usage.ru_maxrss / 1024.0);
  bench::ReportRow(report, figure, text, "<= 32 MiB", bench::Verdict(usage.ru_maxrss <= kGoalKib));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PARTSEEK [REPORT.md]\n", argv[0]);
    return 2;
  }
  const char* report = argc > 2 ? argv[2] : nullptr;
  std::signal(SIGPIPE, SIG_IGN);
  for (const bool onPty : {false, true}) {
    int keys[2];
    if (pipe2(keys, O_CLOEXEC) != 0) Fail("pipe2");
    fcntl(keys[1], F_SETFL, O_NONBLOCK);
    bench::PtyChild child;
    if (onPty) {
      child = bench::Spawn({argv[1]}, keys[0]);
    } else {
      child.pid = SpawnToNull(argv[1], keys[0]);
    }
    close(keys[0]);
    const long long written = Feed(child.pid, keys[1], child.fd);
    Report(report,
           onPty ? "Peak resident size, endless keys, screen on a pty"
                 : "Peak resident size, endless keys, screen to /dev/null",
           child.pid, keys[1], written);
    close(keys[1]);
    if (child.fd >= 0) close(child.fd);
  }
  return 0;
}
