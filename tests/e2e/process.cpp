// Commands are started with posix_spawnp and read through pipes; stdout and
// stderr are drained together with poll so that neither pipe can fill up and
// stall the child, and the child's end is looked for in the same loop, so
// that one deadline bounds the whole wait. Input is written whole before the
// start, so no write can meet a child that has already ended.
#include "tests/e2e/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "tests/pipe.hpp"

// POSIX leaves it to the program to declare environ; CurrentEnvironment walks it up to its closing
// null pointer.
extern char** environ;

namespace partseek::e2e {
namespace {

using testing::Pipe;

// The pointers lead into the strings of `texts`, which must stay alive and unchanged while they
// are used. The null at the end is the terminator that exec expects.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The command line as a shell would take it back, for messages.
std::string CommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& argument : argv) {
    if (!line.empty()) line += ' ';
    line += ShellQuoted(argument);
  }
  return line;
}

// At most the first few KiB of what a stream gave, for messages.
std::string Excerpt(const std::string& text) {
  constexpr std::size_t kShown = 4096;
  if (text.size() <= kShown) return text;
  return text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

// Reads both pipes until each reports end of file and reaps the child, for
// at most `bound`; past it kills the child's process group, reaps the
// child and throws ProcessTimeout.
void Collect(pid_t pid, const std::vector<std::string>& argv, std::chrono::milliseconds bound,
             Pipe& out, Pipe& err, ProcessResult& result) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + bound;
  std::array<pollfd, 2> fds{pollfd{out.readEnd(), POLLIN, 0}, pollfd{err.readEnd(), POLLIN, 0}};
  std::array<std::string*, 2> sinks{&result.output, &result.errors};
  int open = 2;
  bool reaped = false;
  int status = 0;
  for (;;) {
    if (!reaped) {
      const pid_t waited = waitpid(pid, &status, WNOHANG);
      if (waited < 0 && errno != EINTR) {
        throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
      }
      reaped = waited == pid;
    }
    if (reaped && open == 0) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      kill(-pid, SIGKILL);
      if (!reaped) waitpid(pid, nullptr, 0);
      throw ProcessTimeout(
          CommandLine(argv) + "\nhad not ended after " + std::to_string(bound.count()) +
          " ms and was killed; its standard output so far:\n" + Excerpt(result.output) +
          "\nits standard error so far:\n" + Excerpt(result.errors));
    }
    // With both pipes at their end only the exit is awaited: looked at
    // again shortly, as poll cannot wait for it.
    const int timeout = open == 0 ? 1 : static_cast<int>(left);
    if (poll(fds.data(), fds.size(), timeout) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        fds[i].fd = -1;
        --open;
      }
    }
  }
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the command with stdin from `in`'s read end, or from /dev/null.
ProcessResult Run(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  const Pipe* in, std::chrono::milliseconds bound) {
  Pipe out;
  Pipe err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, in->readEnd(), STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, out.writeEnd(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.writeEnd(), STDERR_FILENO);
  // A group of its own, so that a kill at the bound also ends what the
  // command started and left holding its output.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);

  std::vector<std::string> args = argv;
  std::vector<std::string> env = environment;
  std::vector<char*> argPointers = PointersTo(args);
  std::vector<char*> envPointers = PointersTo(env);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argPointers[0], &actions, &attributes, argPointers.data(),
                                   envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  }
  out.CloseWrite();
  err.CloseWrite();

  ProcessResult result;
  Collect(pid, argv, bound, out, err, result);
  return result;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment,
                         std::chrono::milliseconds bound) {
  return Run(argv, environment, nullptr, bound);
}

ProcessResult RunProcessWithInput(const std::vector<std::string>& argv,
                                  const std::vector<std::string>& environment,
                                  std::string_view input, std::chrono::milliseconds bound) {
  Pipe in;
  if (fcntl(in.writeEnd(), F_GETPIPE_SZ) < static_cast<int>(input.size())) {
    throw std::runtime_error("the input does not fit into a pipe");
  }
  in.Write(input);
  in.CloseWrite();
  return Run(argv, environment, &in, bound);
}

std::vector<std::string> EnvironmentWithout(std::vector<std::string> environment,
                                            const std::vector<std::string>& names) {
  std::erase_if(environment, [&](const std::string& entry) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      // The '=' must follow the name directly: "TERM" removes "TERM=xterm" but keeps
      // "TERMINFO=/x". The size check comes first, so the index is within the entry.
      return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
             entry[name.size()] == '=';
    });
  });
  return environment;
}

std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  return environment;
}

std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // A single quote cannot stand inside single quotes: close them, add an escaped quote, open
      // them again. So it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace partseek::e2e
