// How soon Ctrl+C at the request for room shows: partseek in a pty of
// 80 x 24, too small for its screen, waits at the request; from Ctrl+C to
// the last byte of the report that takes the request's place ("*Break*",
// "Hit any key to return to system"). Goal: within 100 ms, the longest a
// key's answer may take and still feel immediate.
// Usage: break_notice_bench PARTSEEK [REPORT.md]
#include <sys/ioctl.h>

#include <cstdio>
#include <vector>

#include "pty_session.hpp"

namespace {

constexpr int kRuns = 11;
constexpr double kGoalMs = 100;

double BreakNoticeMs(const char* program) {
  bench::PtyChild child = bench::Spawn({program});
  bench::ReadFrame(child.fd, "continue.", 20, 10000);
  winsize small{};
  small.ws_row = 24;
  small.ws_col = 80;
  ioctl(child.fd, TIOCSWINSZ, &small);  // the program is told by SIGWINCH
  bench::ReadFrame(child.fd, "Ctrl+C ends the program", 20, 10000);
  const auto start = bench::Clock::now();
  bench::Clock::time_point last = start;
  bench::Send(child.fd, "\x03");
  bench::ReadFrame(child.fd, "to system", 50, 10000, &last);
  bench::Finish(child, nullptr, "x");
  return std::chrono::duration<double, std::milli>(last - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PARTSEEK [REPORT.md]\n", argv[0]);
    return 2;
  }
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) times.push_back(BreakNoticeMs(argv[1]));
  const double median = bench::Median(times);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f ms", median);
  bench::ReportRow(argc > 2 ? argv[2] : nullptr, "Ctrl+C at the request for room, median of 11",
                   text, "<= 100 ms", bench::Verdict(median <= kGoalMs));
  return 0;
}
