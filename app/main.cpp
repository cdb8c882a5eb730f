// Program entry: the text screen on the user's terminal, the program run on
// it, and the terminal given back on every way out.
#include <unistd.h>

#include <cstdio>

#include "app/program.hpp"
#include "host/curses_host.hpp"

int main() {
  using namespace partseek;
  TextScreen screen;
  ProgramEnd end{};
  try {
    host::CursesHost terminal(screen);
    Console console{screen, terminal};
    end = RunProgram(console);
    terminal.Close();
  } catch (const host::HostUnavailable& unavailable) {
    std::fprintf(stderr, "partseek: %s\n", unavailable.what());
    return 1;
  }
  // The report stays in the picture on the terminal; where standard error
  // goes elsewhere (a log, a script), the failure line goes there as well.
  if (!end.reportLine.empty() && !isatty(STDERR_FILENO)) {
    std::fprintf(stderr, "%s\n", end.reportLine.c_str());
  }
  return end.status;
}
