// The one choice of host, by what standard input and output are.
#include <unistd.h>

#include "host/curses_host.hpp"
#include "host/host.hpp"
#include "host/stream_input.hpp"
#include "host/text_output_host.hpp"

namespace partseek::host {

std::unique_ptr<Host> OpenHost(TextScreen& screen) {
  const bool keysFromTerminal = isatty(STDIN_FILENO) != 0;
  const bool screenOnTerminal = isatty(STDOUT_FILENO) != 0;
  if (screenOnTerminal || keysFromTerminal) return std::make_unique<CursesHost>(screen);
  return std::make_unique<TextOutputHost>(screen, std::make_unique<StreamInput>(STDIN_FILENO),
                                          STDOUT_FILENO);
}

}  // namespace partseek::host
