// The terminal description looked up before curses starts.
#include "host/terminal_check.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/capability.hpp"
#include "host/host.hpp"

// Last: term.h defines macros with short names (lines, columns, bell, ...).
#include <curses.h>
#include <term.h>

namespace partseek::host {

std::string WhyNoDescription(int lookupError) {
  // The lookup opens files, and a process that can open none is told the
  // type is unknown, whatever it is.
  const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (probe < 0) return std::strerror(errno);
  close(probe);
  return lookupError < 0 ? "no terminal description database" : "unknown";
}

void RequireTerminal(bool keysFromTerminal) {
  if (keysFromTerminal && isatty(STDIN_FILENO) == 0) {
    throw HostUnavailable("standard input: not a terminal");
  }
  if (isatty(STDOUT_FILENO) == 0) throw HostUnavailable("standard output: not a terminal");
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') throw HostUnavailable("TERM: not set");
  const std::string named = std::string("terminal type '") + type + "'";
  int error = 0;
  if (setupterm(type, STDOUT_FILENO, &error) != OK) {
    throw HostUnavailable(named + ": " + WhyNoDescription(error));
  }
  const bool addressable = Present(tigetstr("cup"));
  del_curterm(cur_term);
  if (!addressable) throw HostUnavailable(named + ": cannot place the cursor");
}

}  // namespace partseek::host
