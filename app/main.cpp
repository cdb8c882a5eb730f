// Program entry: the text screen on the user's terminal, the program run on
// it, and the terminal given back on every way out.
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
  // The terminal is restored: the line stays readable whatever the
  // terminal does with the screen.
  if (!end.reportLine.empty()) std::fprintf(stderr, "%s\n", end.reportLine.c_str());
  return end.status;
}
