// The one choice of host, by what standard input and output are.
#include <unistd.h>

#include <memory>
#include <utility>

#include "host/curses_host.hpp"
#include "host/host.hpp"
#include "host/raw_terminal_keys.hpp"
#include "host/stream_input.hpp"
#include "host/text_output_host.hpp"

namespace partseek::host {

std::unique_ptr<Host> OpenHost(TextScreen& screen) {
  const bool keysFromTerminal = isatty(STDIN_FILENO) != 0;
  const bool screenOnTerminal = isatty(STDOUT_FILENO) != 0;
  if (screenOnTerminal) {
    return std::make_unique<CursesHost>(
        screen, keysFromTerminal ? KeysFrom::kTerminal : KeysFrom::kStandardInput);
  }
  std::unique_ptr<KeySource> keys;
  if (keysFromTerminal) {
    keys = std::make_unique<RawTerminalKeys>(STDIN_FILENO);
  } else {
    keys = std::make_unique<StreamInput>(STDIN_FILENO);
  }
  return std::make_unique<TextOutputHost>(screen, std::move(keys), STDOUT_FILENO);
}

}  // namespace partseek::host
