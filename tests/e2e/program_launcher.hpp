// A launch script to hand a TmuxSession as its program. It runs the real
// program and records what the session cannot tell from outside: the
// program's own pid, the pane's terminal device and tmux socket, the
// program's exit status even when the pane is gone, and, if asked, its
// standard error. As a stoppable job it runs the program in a process group
// of its own under a job-control shell, the way an interactive shell does,
// so that a stop really stops it; a plain shell's process group is
// orphaned, and the kernel drops a stop signal sent to it. Signals can be
// set to be ignored before the program starts, as nohup or a shell's trap
// leaves them.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/e2e/process.hpp"
#include "tests/poll_and_read.hpp"

namespace partseek::e2e {

struct LaunchOptions {
  std::filesystem::path program = PARTSEEK_BINARY;
  bool standardErrorToFile = false;
  bool stoppableJob = false;
  // A command the program is started through, given the program as its
  // last argument: one that ends by running it in its own place (prlimit,
  // or a shell that changes descriptors and execs it), so that the pid
  // recorded is still the program's.
  std::vector<std::string> prefix{};
  // Signal numbers the program inherits as ignored.
  std::vector<int> ignoredSignals = {};
};

// The launcher's waits, and those of the tests that use it.
using testing::PollUntil;

namespace launch_detail {

inline std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The state letter of /proc/<pid>/stat (R, S, T, Z, ...), or nothing once
// the process is gone.
inline std::optional<char> ProcessState(pid_t pid) {
  const std::optional<std::string> stat =
      testing::ReadFile("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return std::nullopt;
  // The command name in parentheses may hold blanks and parentheses itself.
  const std::size_t close = stat->rfind(')');
  if (close == std::string::npos || close + 2 >= stat->size()) return std::nullopt;
  return (*stat)[close + 2];
}

}  // namespace launch_detail

// The process has ended: gone, or a zombie its parent has not reaped yet.
inline bool ProcessEnded(pid_t pid) {
  const std::optional<char> state = launch_detail::ProcessState(pid);
  return !state || *state == 'Z' || *state == 'X';
}

// Stopped by a signal (not merely waiting in a debugger).
inline bool ProcessStopped(pid_t pid) { return launch_detail::ProcessState(pid) == 'T'; }

// Asleep in the kernel, waiting for something (input, room for output, ...).
inline bool ProcessSleeping(pid_t pid) {
  const std::optional<char> state = launch_detail::ProcessState(pid);
  return state == 'S' || state == 'D';
}

class ProgramLauncher {
 public:
  explicit ProgramLauncher(LaunchOptions options = {}) : options_(std::move(options)) {
    std::string pattern = "/tmp/partseek-launch-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    directory_ = pattern;
    if (options_.stoppableJob && mkfifo((directory_ / "resume").c_str(), 0600) != 0) {
      throw std::system_error(errno, std::generic_category(), "mkfifo");
    }
    std::ofstream(script()) << Script();
    std::filesystem::permissions(script(), std::filesystem::perms::owner_all);
  }
  ProgramLauncher(const ProgramLauncher&) = delete;
  ProgramLauncher& operator=(const ProgramLauncher&) = delete;
  ~ProgramLauncher() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  // What SessionOptions::program is set to.
  std::string script() const { return (directory_ / "launch.sh").string(); }

  // The pid of the program itself, once it runs.
  pid_t ProgramPid() const { return static_cast<pid_t>(std::stol(Recorded("pid"))); }
  // The pane's terminal device, /dev/pts/N.
  std::string TerminalDevice() const { return Recorded("tty"); }
  // The socket of the tmux server whose pane runs the program.
  std::string TmuxSocket() const {
    const std::string tmux = Recorded("tmux");
    return tmux.substr(0, tmux.find(','));
  }
  std::string TmuxPane() const { return Recorded("pane"); }

  // The program's exit status as the launch script saw it, once it ended;
  // written even when the terminal is gone.
  std::optional<int> ExitStatus() const {
    const std::optional<std::string> text = testing::ReadFile(directory_ / "status");
    if (!text) return std::nullopt;
    return std::stoi(*text);
  }
  // Everything the program wrote to standard error; call after its end.
  std::string StandardError() const {
    return testing::ReadFile(directory_ / "stderr").value_or("");
  }

  // For a stoppable job that has stopped: the job-control shell gives it
  // the terminal back and continues it, as `fg` at a prompt. Throws when
  // the shell is not waiting for that within the bound.
  void Resume() const {
    const std::string fifo = (directory_ / "resume").string();
    int fd = -1;
    // Opening for writing without a reader fails at once instead of
    // blocking: retry until the shell waits in its read.
    if (!PollUntil([&] { return (fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; })) {
      throw std::runtime_error("the launch script did not wait to resume the program");
    }
    const char line = '\n';
    const bool written = write(fd, &line, 1) == 1;
    close(fd);
    if (!written) throw std::runtime_error("cannot write to " + fifo);
  }

 private:
  // A file the script records, first line, waited for with a bound.
  std::string Recorded(const std::string& name) const {
    std::optional<std::string> text;
    if (!PollUntil([&] { return (text = testing::ReadFile(directory_ / name)).has_value(); })) {
      throw std::runtime_error("the launch script did not record its " + name);
    }
    return launch_detail::FirstLine(*text);
  }

  std::string Script() const {
    const std::string dir = ShellQuoted(directory_.string());
    // Written under a temporary name and renamed: never read half written.
    auto record = [&](const std::string& command, const std::string& name) {
      return command + " > " + dir + "/" + name + ".new && mv " + dir + "/" + name + ".new " + dir +
             "/" + name + "\n";
    };
    std::string text = "#!/bin/sh\n";
    // No core file from SIGQUIT in whatever directory the pane starts in.
    text += "ulimit -c 0\n";
    text += record("tty", "tty");
    text += record("printf '%s\\n' \"$TMUX\"", "tmux");
    text += record("printf '%s\\n' \"$TMUX_PANE\"", "pane");
    // A caught hangup is reset for the program by exec, and this shell
    // lives on after a lost terminal to record the status.
    text += "trap : HUP\n";
    // An ignored signal stays ignored through fork and exec; the shell takes
    // plain numbers, the real-time signals among them.
    if (!options_.ignoredSignals.empty()) {
      text += "trap ''";
      for (const int signal : options_.ignoredSignals) text += ' ' + std::to_string(signal);
      text += "\n";
    }
    // The shell's own note on a program ended by a signal ("Terminated")
    // would land on the program's last picture: it goes to /dev/null, and
    // the program gets the terminal through descriptor 3.
    text += "exec 3>&2 2> /dev/null\n";
    // The inner shell takes the terminal's descriptor (or the file) as
    // standard error, records its pid and becomes the program; the
    // redirection is its own, so the note above stays out of it.
    const std::string errors =
        options_.standardErrorToFile ? "2> \"$1/stderr\"" : std::string("2>&3");
    std::string prefix;
    for (const std::string& word : options_.prefix) prefix += ShellQuoted(word) + " ";
    const std::string run =
        "sh -c " +
        ShellQuoted("exec " + errors +
                    " 3>&-; echo $$ > \"$1/pid.new\" && mv \"$1/pid.new\" \"$1/pid\" && exec " +
                    prefix + "\"$0\"") +
        " " + ShellQuoted(options_.program.string()) + " " + dir;
    if (options_.stoppableJob) {
      text += "set -m\n";
      text += run + " &\n";
      // fg returns when the job ends, or with 128 + the signal when it
      // stops; then wait for Resume before giving it the terminal again.
      text +=
          "while :; do\n"
          "  fg > /dev/null\n"
          "  status=$?\n"
          "  case $status in 147|148|149|150) ;; *) break ;; esac\n"
          "  read resume < " +
          dir +
          "/resume\n"
          "done\n";
    } else {
      text += run + "\nstatus=$?\n";
    }
    // A lost terminal can bring a second hangup (the kernel's and the tmux
    // server's own) after the program has ended; the commands that record
    // the status must not die of it.
    text += "trap '' HUP\n";
    text += record("echo \"$status\"", "status");
    text += "exit \"$status\"\n";
    return text;
  }

  LaunchOptions options_;
  std::filesystem::path directory_;
};

}  // namespace partseek::e2e
