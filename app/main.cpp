// Program entry: the standard descriptors and a memory reserve made sure
// of, the text screen on the host that standard input and output call for,
// the program run on it, and the terminal given back on every way out: the
// host's destructor gives it back as a failure unwinds to here. A failure
// to start, or memory running out, ends the program with one line on
// standard error and status 1. Every message has its control characters
// made visible, since it may carry text from outside (TERM, an error text).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "app/program.hpp"
#include "console/visible_text.hpp"
#include "host/host.hpp"
#include "host/standard_descriptors.hpp"

namespace {

// Lines of no outside text, written as they are: they need no memory.
constexpr char kOutOfMemory[] = "partseek: out of memory\n";
constexpr char kOutOfMemoryAtStart[] = "partseek: start-up: out of memory\n";

// Writes `start` and `rest` as one line on standard error; with no memory
// left even for that, the line says so instead.
void WriteLine(std::string_view start, std::string_view rest = "") noexcept {
  try {
    std::string line(start);
    line += rest;
    const std::string text = partseek::VisibleText(line) + "\n";
    std::fputs(text.c_str(), stderr);
  } catch (const std::bad_alloc&) {
    std::fputs(kOutOfMemory, stderr);
  }
}

// Memory held from the start and given back when an allocation fails, just
// before the bad_alloc is thrown: with none left at all the runtime could
// not even make the exception, and would end the program on the spot with
// the terminal as the host left it. Given back, it carries the exception,
// the unwinding and the message.
constexpr std::size_t kReserveSize = 64 * 1024;
void* reserve = nullptr;

[[noreturn]] void GiveBackReserve() {
  std::free(reserve);
  reserve = nullptr;
  throw std::bad_alloc();
}

}  // namespace

int main() {
  using namespace partseek;
  if (const int error = host::OpenClosedStandardDescriptors(); error != 0) {
    WriteLine("partseek: /dev/null: ", std::strerror(error));
    return 1;
  }
  reserve = std::malloc(kReserveSize);
  if (reserve == nullptr) {
    std::fputs(kOutOfMemoryAtStart, stderr);
    return 1;
  }
  std::set_new_handler(GiveBackReserve);
  ProgramEnd end{};
  bool started = false;  // the host is open
  try {
    TextScreen screen;
    const std::unique_ptr<host::Host> host = host::OpenHost(screen);
    started = true;
    Console console{screen, *host};
    end = RunProgram(console);
    host->Close();
  } catch (const host::HostUnavailable& unavailable) {
    WriteLine("partseek: ", unavailable.what());
    return 1;
  } catch (const std::system_error& error) {
    WriteLine("partseek: ", error.what());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fputs(started ? kOutOfMemory : kOutOfMemoryAtStart, stderr);
    return 1;
  }
  // The report stays in the picture on the terminal; where standard error
  // goes elsewhere (a log, a script), the failure line goes there as well.
  if (!end.reportLine.empty() && !host::StandardErrorIsTerminal()) WriteLine(end.reportLine);
  return end.status;
}
