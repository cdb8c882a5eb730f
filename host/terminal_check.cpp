// The terminal checks before curses starts, and the reasons it could not.
#include "host/terminal_check.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/capability.hpp"

// Last: term.h defines macros with short names (lines, columns, bell, ...).
#include <curses.h>
#include <term.h>

namespace partseek::host {

namespace {

// RequireTerminal has made sure TERM is set.
std::string TypeNamed() { return std::string("terminal type '") + std::getenv("TERM") + "'"; }

// Why no terminal description could be had, from the lookup's error (below
// 0: no database at all): "unknown", or the reason no file could be opened.
std::string WhyNoDescription(int lookupError) {
  // The lookup opens files, and a process that can open none is told the
  // type is unknown, whatever it is.
  const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (probe < 0) return std::strerror(errno);
  close(probe);
  return lookupError < 0 ? "no terminal description database" : "unknown";
}

}  // namespace

void RequireTerminal(bool keysFromTerminal) {
  if (keysFromTerminal && isatty(STDIN_FILENO) == 0) {
    throw HostUnavailable("standard input: not a terminal");
  }
  if (isatty(STDOUT_FILENO) == 0) throw HostUnavailable("standard output: not a terminal");
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') throw HostUnavailable("TERM: not set");
}

HostUnavailable NoScreenFor() {
  // The lookup's own error tells a missing database from an unknown type.
  int error = 0;
  if (setupterm(std::getenv("TERM"), STDOUT_FILENO, &error) != OK) {
    return HostUnavailable(TypeNamed() + ": " + WhyNoDescription(error));
  }
  // The description reads now: the library's own reading failed as a
  // lookup does.
  del_curterm(cur_term);
  return HostUnavailable("terminal description: " + WhyNoDescription(0));
}

bool CanPlaceCursor() { return Present(tigetstr("cup")); }

HostUnavailable CannotPlaceCursor() {
  return HostUnavailable(TypeNamed() + ": cannot place the cursor");
}

}  // namespace partseek::host
