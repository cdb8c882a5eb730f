// Program entry: the text screen on the host that standard input and output
// call for, the program run on it, and the terminal given back on every way
// out. Every message is one line on standard error with its control
// characters made visible, since it may carry text from outside (TERM, an
// error text).
#include <unistd.h>

#include <cstdio>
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

}  // namespace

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
    WriteLine(std::string("partseek: ") + unavailable.what());
    return 1;
  }
  // The report stays in the picture on the terminal; where standard error
  // goes elsewhere (a log, a script), the failure line goes there as well.
  if (!end.reportLine.empty() && !isatty(STDERR_FILENO)) WriteLine(end.reportLine);
  return end.status;
}
