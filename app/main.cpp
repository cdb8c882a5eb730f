// Program entry: the standard descriptors made sure of, the text screen on
// the host that standard input and output call for, the program run on it,
// and the terminal given back on every way out. Every message is one line
// on standard error with its control characters made visible, since it may
// carry text from outside (TERM, an error text).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "app/program.hpp"
#include "host/host.hpp"
#include "host/visible_text.hpp"

namespace {

void WriteLine(std::string_view line) {
  const std::string text = partseek::host::VisibleText(line) + "\n";
  std::fputs(text.c_str(), stderr);
}

// Opens each of standard input, output and error that the program was
// started without on /dev/null, before anything else is opened: the lowest
// free number goes to the next descriptor opened, and the signal pipe or a
// series file there would be read as the keyboard or written as the screen.
// Gives the errno of a failed open, else 0.
int OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one: those below it are open by now.
    if (open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) < 0) return errno;
  }
  return 0;
}

}  // namespace

int main() {
  using namespace partseek;
  if (const int error = OpenClosedStandardDescriptors(); error != 0) {
    WriteLine(std::string("partseek: /dev/null: ") + std::strerror(error));
    return 1;
  }
  TextScreen screen;
  ProgramEnd end{};
  try {
    const std::unique_ptr<host::Host> host = host::OpenHost(screen);
    Console console{screen, *host};
    end = RunProgram(console);
    host->Close();
  } catch (const host::HostUnavailable& unavailable) {
    WriteLine(std::string("partseek: ") + unavailable.what());
    return 1;
  }
  // The report stays in the picture on the terminal; where standard error
  // goes elsewhere (a log, a script), the failure line goes there as well.
  if (!end.reportLine.empty() && !isatty(STDERR_FILENO)) WriteLine(end.reportLine);
  return end.status;
}
