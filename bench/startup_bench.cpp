// Start-up of partseek in a pty: from the fork that execs it to the arrival
// of the last byte of the title screen's first frame, beside a minimal
// curses program drawing one full coloured screen, run pair by pair so both
// see the same machine load. Goal: partseek's median within 1.5x.
// Usage: startup_bench PARTSEEK MINIMAL [REPORT.md]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "pty_session.hpp"

namespace {

constexpr int kPairs = 30;
constexpr int kQuietMs = 150;
constexpr double kGoalRatio = 1.5;

double StartUpMs(const std::string& program, const char* needle, bool partseek) {
  const auto start = bench::Clock::now();
  bench::PtyChild child = bench::Spawn({program});
  bench::Clock::time_point last = start;
  bench::ReadFrame(child.fd, needle, kQuietMs, 10000, &last);
  if (partseek) {
    bench::BreakOff(child);
  } else {
    bench::Finish(child, nullptr, "q");
  }
  return std::chrono::duration<double, std::milli>(last - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PARTSEEK MINIMAL [REPORT.md]\n", argv[0]);
    return 2;
  }
  std::vector<double> partseek, minimal, ratios;
  for (int pair = 0; pair < kPairs; ++pair) {
    partseek.push_back(StartUpMs(argv[1], "continue.", true));
    minimal.push_back(StartUpMs(argv[2], "Press any key.", false));
    ratios.push_back(partseek.back() / minimal.back());
  }
  const char* report = argc > 3 ? argv[3] : nullptr;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f ms", bench::Median(partseek));
  bench::ReportRow(report, "Start-up, median of 30 (partseek)", text, "-", "");
  std::snprintf(text, sizeof text, "%.2f ms", bench::Median(minimal));
  bench::ReportRow(report, "Start-up, median of 30 (minimal screen)", text, "-", "");
  const double ratio = bench::Median(ratios);
  std::snprintf(text, sizeof text, "%.2fx", ratio);
  bench::ReportRow(report, "Start-up ratio, median of pairs", text, "<= 1.5x",
                   bench::Verdict(ratio <= kGoalRatio));
  return 0;
}
