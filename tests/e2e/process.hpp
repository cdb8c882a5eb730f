// Runs a command (tmux, or the program itself with its input and output
// redirected) to completion, or kills it at its bound, and collects what it
// printed.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace partseek::e2e {

using namespace std::chrono_literals;

// How long a command may take before it is killed: many times the longest
// run of any test (a few seconds under the sanitizers), and less than the
// test's own timeout, so that a hanging command fails its test with what it
// printed instead of the whole test being killed with nothing said.
inline constexpr std::chrono::milliseconds kProcessBound = 30s;

// Thrown when a command has not ended and closed its output within its
// bound. By then the command and whatever it started in its process group
// have been killed and the command reaped; the message names the command,
// the bound and what it printed so far.
class ProcessTimeout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProcessResult {
  int exitStatus = -1;  // the exit status, or -1 when the command did not exit normally
  std::string output;   // everything written to stdout
  std::string errors;   // everything written to stderr
};

// Starts argv[0] (looked up on PATH) with argv, in the given environment
// ("NAME=value" entries), with stdin from /dev/null, in a process group of
// its own, and waits for it at most `bound`. Throws std::runtime_error
// when the command cannot be started, ProcessTimeout when it outlasts the
// bound.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment,
                         std::chrono::milliseconds bound = kProcessBound);

// The same with `input` on its stdin through a pipe that ends after it.
// The input is put into the pipe before the command starts, so it may be at
// most what a pipe holds (64 KiB); throws std::runtime_error beyond that.
ProcessResult RunProcessWithInput(const std::vector<std::string>& argv,
                                  const std::vector<std::string>& environment,
                                  std::string_view input,
                                  std::chrono::milliseconds bound = kProcessBound);

// `environment` without the entries of the variables in `names`.
std::vector<std::string> EnvironmentWithout(std::vector<std::string> environment,
                                            const std::vector<std::string>& names);

// The current process environment as "NAME=value" entries.
std::vector<std::string> CurrentEnvironment();

// `text` in single quotes for the shell: nothing inside is expanded.
std::string ShellQuoted(std::string_view text);

}  // namespace partseek::e2e
