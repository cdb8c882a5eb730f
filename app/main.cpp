// Program entry: the text screen on the host that standard input and output
// call for, the program run on it, and the terminal given back on every way
// out.
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "app/program.hpp"
#include "host/host.hpp"

int main() {
  using namespace partseek;
  TextScreen screen;
  ProgramEnd end{};
  try {
    const std::unique_ptr<host::Host> host = host::OpenHost(screen);
    Console console{screen, *host};
    end = RunProgram(console);
    host->Close();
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
