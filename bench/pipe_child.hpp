// Runs a program with pipes for its standard streams, spawned with
// posix_spawn, and pumps them in one poll loop: the input is written while
// the output is read, so the tool never blocks on one pipe while the child
// waits on the other. The child gets
// the same environment as the pty benches (LANG=C.UTF-8, no LC_ALL) and the
// default SIGPIPE, which the tool itself ignores so that a child quitting
// early shows as its status rather than ending the tool. Every failure to
// start, write or read, or a child silent for a minute, ends the tool with
// status 2.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace bench {

constexpr int kSilenceMs = 60000;

inline void FailWith(const char* what) {
  std::perror(what);
  std::exit(2);
}

// The tool's environment with LANG=C.UTF-8 and without LC_ALL.
inline std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> environment{"LANG=C.UTF-8"};
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    if (text.starts_with("LANG=") || text.starts_with("LC_ALL=")) continue;
    environment.emplace_back(text);
  }
  return environment;
}

struct PipeChild {
  pid_t pid = -1;
  int in = -1;  // -1 when the child's standard input is /dev/null
  int out = -1;
  int err = -1;
};

// `environment` is ChildEnvironment(), built once by the caller so that no
// run pays for it inside its timing.
inline PipeChild SpawnWithPipes(const std::vector<std::string>& argv,
                                const std::vector<std::string>& environment, bool withInput) {
  int in[2] = {-1, -1};
  int out[2];
  int err[2];
  if ((withInput && pipe2(in, O_CLOEXEC) != 0) || pipe2(out, O_CLOEXEC) != 0 ||
      pipe2(err, O_CLOEXEC) != 0) {
    FailWith("pipe2");
  }
  std::signal(SIGPIPE, SIG_IGN);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (withInput) {
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (const auto& entry : environment) env.push_back(const_cast<char*>(entry.c_str()));
  env.push_back(nullptr);
  PipeChild child;
  const int error =
      posix_spawn(&child.pid, args[0], &actions, &attributes, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    errno = error;
    FailWith(argv[0].c_str());
  }
  if (withInput) {
    close(in[0]);
    child.in = in[1];
    // Written from the poll loop, which must never block on it.
    fcntl(child.in, F_SETFL, O_NONBLOCK);
  }
  close(out[1]);
  close(err[1]);
  child.out = out[0];
  child.err = err[0];
  return child;
}

// Writes `input` to the child and closes its standard input, hands each
// piece of its standard output to `onOutput` and gathers its standard error
// into *errors, until both outputs end; then reaps the child and returns its
// wait status, and its resource use in *usage if given.
template <typename OnOutput>
int Pump(PipeChild& child, std::string_view input, OnOutput&& onOutput, std::string* errors,
         rusage* usage = nullptr) {
  static char buffer[256 * 1024];
  if (child.in >= 0 && input.empty()) {
    close(child.in);
    child.in = -1;
  }
  while (child.out >= 0 || child.err >= 0) {
    pollfd fds[3] = {{child.out, POLLIN, 0}, {child.err, POLLIN, 0}, {child.in, POLLOUT, 0}};
    const int ready = poll(fds, 3, kSilenceMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) FailWith("poll");
    if (ready == 0) {
      kill(child.pid, SIGKILL);
      std::fprintf(stderr, "the child took neither input nor gave output for %d ms\n", kSilenceMs);
      std::exit(2);
    }
    if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
      const ssize_t written = write(child.in, input.data(), input.size());
      if (written < 0 && errno == EPIPE) input = {};  // it stopped reading: its status tells why
      if (written < 0 && errno != EPIPE && errno != EAGAIN && errno != EINTR) {
        FailWith("write to the child");
      }
      if (written > 0) input.remove_prefix(static_cast<std::size_t>(written));
      if (input.empty()) {
        close(child.in);
        child.in = -1;
      }
    }
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      int& fd = i == 0 ? child.out : child.err;
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) FailWith("read from the child");
      if (got == 0) {
        close(fd);
        fd = -1;
      } else if (i == 0) {
        onOutput(std::string_view(buffer, static_cast<std::size_t>(got)));
      } else {
        errors->append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
  // A child may close its outputs before it has read all its input.
  if (child.in >= 0) {
    close(child.in);
    child.in = -1;
  }
  int status = 0;
  rusage ignored{};
  while (wait4(child.pid, &status, 0, usage ? usage : &ignored) < 0) {
    if (errno != EINTR) FailWith("wait4");
  }
  return status;
}

}  // namespace bench
