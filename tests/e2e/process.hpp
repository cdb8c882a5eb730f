// Runs a command (tmux, or the program itself with its input and output
// redirected) to completion and collects what it printed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace partseek::e2e {

struct ProcessResult {
  int exitStatus = -1;  // the exit status, or -1 when the command did not exit normally
  std::string output;   // everything written to stdout
  std::string errors;   // everything written to stderr
};

// Starts argv[0] (looked up on PATH) with argv, in the given environment
// ("NAME=value" entries), with stdin from /dev/null, and waits for it.
// Throws std::runtime_error when the command cannot be started.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment);

// The same with `input` on its stdin through a pipe that ends after it.
// The input is put into the pipe before the command starts, so it may be at
// most what a pipe holds (64 KiB); throws std::runtime_error beyond that.
ProcessResult RunProcessWithInput(const std::vector<std::string>& argv,
                                  const std::vector<std::string>& environment,
                                  std::string_view input);

// `environment` without the entries of the variables in `names`.
std::vector<std::string> EnvironmentWithout(std::vector<std::string> environment,
                                            const std::vector<std::string>& names);

// The current process environment as "NAME=value" entries.
std::vector<std::string> CurrentEnvironment();

// `text` in single quotes for the shell: nothing inside is expanded.
std::string ShellQuoted(std::string_view text);

}  // namespace partseek::e2e
