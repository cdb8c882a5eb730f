// The one choice of host, by what standard input and output are.
#include <unistd.h>

#include <memory>

#include "host/curses_host.hpp"
#include "host/host.hpp"
#include "host/terminal_check.hpp"
#include "host/text_output_host.hpp"

namespace partseek::host {

std::unique_ptr<Host> OpenHost(TextScreen& screen) {
  const bool keysFromTerminal = isatty(STDIN_FILENO) != 0;
  if (isatty(STDOUT_FILENO) != 0) {
    RequireTerminal(keysFromTerminal);
    return std::make_unique<CursesHost>(
        screen, keysFromTerminal ? KeysFrom::kTerminal : KeysFrom::kStandardInput);
  }
  return std::make_unique<TextOutputHost>(screen, STDIN_FILENO, keysFromTerminal, STDOUT_FILENO);
}

}  // namespace partseek::host
