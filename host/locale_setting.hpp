// The character type taken from the user's locale while a host runs, and
// restored at its end: it tells which glyphs the terminal can show and what
// its key bytes mean. Only the character type: number text must not follow
// the user's locale.
#pragma once

#include <clocale>
#include <string>

namespace partseek::host {

class LocaleSetting {
 public:
  // Throws std::bad_alloc when the locale cannot be loaded for want of
  // memory.
  LocaleSetting();
  ~LocaleSetting() { Restore(); }
  LocaleSetting(const LocaleSetting&) = delete;
  LocaleSetting& operator=(const LocaleSetting&) = delete;

  void Restore();

 private:
  std::string previous_;
  bool restored_ = false;
};

}  // namespace partseek::host
