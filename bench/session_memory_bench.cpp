// Peak resident size of partseek over the whole scripted session in a pty,
// taken from the child's resource use when it is reaped. Goal: under 8 MiB.
// Usage: session_memory_bench PARTSEEK [REPORT.md]
#include <sys/resource.h>

#include <cstdio>

#include "pty_session.hpp"
#include "session_script.hpp"

namespace {

constexpr long kGoalKib = 8 * 1024;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PARTSEEK [REPORT.md]\n", argv[0]);
    return 2;
  }
  bench::PtyChild child = bench::Spawn({argv[1]});
  bench::RunSteps(child, bench::SessionSteps(), 50, 10000);
  bench::Send(child.fd, "\r");  // Enter after the "6" ends the program
  rusage usage{};
  bench::Finish(child, &usage);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f MiB", usage.ru_maxrss / 1024.0);
  bench::ReportRow(argc > 2 ? argv[2] : nullptr, "Peak resident size, whole session", text,
                   "< 8 MiB", bench::Verdict(usage.ru_maxrss < kGoalKib));
  return 0;
}
