// A locale generated at test time with localedef into a temporary directory
// of its own, for a character set the machine has no ready locale for (the
// C library builds in only C and C.UTF-8). localedef needs the locale
// sources of the `locales` package. A process finds the locale by its name
// with LOCPATH set to directory().
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tests/e2e/process.hpp"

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
    e2e::ProcessResult run;
    try {
      run =
          e2e::RunProcess({"localedef", "-i", source, "-f", charmap, (directory_ / name_).string()},
                          e2e::CurrentEnvironment());
    } catch (...) {
      Remove();
      throw;
    }
    if (run.exitStatus != 0) {
      Remove();
      throw std::runtime_error("localedef for " + name_ + " ended with status " +
                               std::to_string(run.exitStatus) +
                               " (is the locales package installed?): " + run.output + run.errors);
    }
  }
  GeneratedLocale(const GeneratedLocale&) = delete;
  GeneratedLocale& operator=(const GeneratedLocale&) = delete;
  ~GeneratedLocale() { Remove(); }

  const std::string& name() const { return name_; }
  // What LOCPATH is set to for the locale to be found.
  const std::filesystem::path& directory() const { return directory_; }

 private:
  void Remove() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  std::string name_;
  std::filesystem::path directory_;
};

}  // namespace partseek::testing
