// A locale generated at test time with localedef into a temporary directory
// of its own, for a character set the machine has no ready locale for (the
// C library builds in only C and C.UTF-8). localedef needs the locale
// sources of the `locales` package. A process finds the locale by its name
// with LOCPATH set to directory().
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "tests/poll_and_read.hpp"

extern char** environ;

namespace partseek::testing {

class GeneratedLocale {
 public:
  // Generates the locale `source`.`charmap` ("en_US.ISO-8859-1" from
  // "en_US" and "ISO-8859-1"). Throws std::runtime_error with localedef's
  // messages when it fails.
  GeneratedLocale(const std::string& source, const std::string& charmap)
      : name_(source + "." + charmap) {
    std::string pattern = "/tmp/partseek-locale-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    directory_ = pattern;
    const std::filesystem::path messages = directory_ / "localedef.log";
    const int status =
        Run({"localedef", "-i", source, "-f", charmap, (directory_ / name_).string()}, messages);
    if (status != 0) {
      const std::string text = ReadFile(messages).value_or("");
      Remove();
      throw std::runtime_error("localedef for " + name_ + " ended with status " +
                               std::to_string(status) +
                               " (is the locales package installed?): " + text);
    }
  }
  GeneratedLocale(const GeneratedLocale&) = delete;
  GeneratedLocale& operator=(const GeneratedLocale&) = delete;
  ~GeneratedLocale() { Remove(); }

  const std::string& name() const { return name_; }
  // What LOCPATH is set to for the locale to be found.
  const std::filesystem::path& directory() const { return directory_; }

 private:
  // Runs argv[0] from PATH with stdout and stderr into `output`; returns its
  // exit status, -1 when it did not exit normally.
  static int Run(std::vector<std::string> argv, const std::filesystem::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
      throw std::system_error(error, std::generic_category(), "posix_spawnp " + argv[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void Remove() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  std::string name_;
  std::filesystem::path directory_;
};

}  // namespace partseek::testing
