// Start-up of partseek in a pty: from the fork that execs it to the arrival
// of the last byte of the title screen's first frame, beside a bare C
// program that opens curses and draws one full coloured screen, run pair by
// pair so both see the same machine load; which of the two goes first
// alternates from pair to pair, and a few pairs before the timed ones warm
// the caches. Each program is told to end as soon as its frame is read, so
// a run costs little more than its quiet period.
// Goal: the median of the per-pair ratios partseek / C at most 1.1x.
// Usage: startup_bench PARTSEEK BARE-C [REPORT.md]
#include <cstdio>
#include <string>
#include <vector>

#include "pty_session.hpp"

namespace {

constexpr int kPairs = 101;
constexpr int kWarmUpPairs = 5;
// Silence after the needle that confirms the frame is over: the rest of a
// frame comes in the same burst of writes.
constexpr int kQuietMs = 50;
constexpr double kGoalRatio = 1.1;

double StartUpMs(const std::string& program, const char* needle, bool partseek) {
  const auto start = bench::Clock::now();
  bench::PtyChild child = bench::Spawn({program});
  bench::Clock::time_point last = start;
  bench::ReadFrame(child.fd, needle, kQuietMs, 10000, &last);
  if (partseek) {
    // Its ends by a key go through a pause; a termination signal ends it at
    // once, the terminal given back all the same.
    kill(child.pid, SIGTERM);
    bench::Finish(child);
  } else {
    bench::Send(child.fd, "q");
    bench::Finish(child, nullptr, "q");
  }
  return std::chrono::duration<double, std::milli>(last - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PARTSEEK BARE-C [REPORT.md]\n", argv[0]);
    return 2;
  }
  std::vector<double> partseek, bare, ratios;
  for (int pair = -kWarmUpPairs; pair < kPairs; ++pair) {
    double partseekMs = 0;
    double bareMs = 0;
    if (pair % 2 == 0) {
      partseekMs = StartUpMs(argv[1], "continue.", true);
      bareMs = StartUpMs(argv[2], "Press any key.", false);
    } else {
      bareMs = StartUpMs(argv[2], "Press any key.", false);
      partseekMs = StartUpMs(argv[1], "continue.", true);
    }
    if (pair < 0) continue;
    partseek.push_back(partseekMs);
    bare.push_back(bareMs);
    ratios.push_back(partseekMs / bareMs);
  }
  const char* report = argc > 3 ? argv[3] : nullptr;
  const std::string ofPairs = " median of " + std::to_string(kPairs);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f ms", bench::Median(partseek));
  bench::ReportRow(report, "Start-up," + ofPairs + " (partseek)", text, "-", "");
  std::snprintf(text, sizeof text, "%.2f ms", bench::Median(bare));
  bench::ReportRow(report, "Start-up," + ofPairs + " (bare C curses screen)", text, "-", "");
  // Three decimals, so that a ratio just above the goal does not read as on it.
  const double ratio = bench::Median(ratios);
  std::snprintf(text, sizeof text, "%.3fx", ratio);
  bench::ReportRow(report, "Start-up ratio partseek / C," + ofPairs + " pairs", text, "<= 1.1x",
                   bench::Verdict(ratio <= kGoalRatio));
  return 0;
}
