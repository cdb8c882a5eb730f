// Start-up of partseek-find: `partseek-find 4k7` from the spawn to the
// reaping, its output read to the end through a pipe, beside /bin/true
// spawned the same way, run pair by pair so both see the same machine load;
// which of the two goes first alternates from pair to pair. A few pairs
// before the timed ones warm the caches. Each run must end with status 0
// and nothing on standard error, and partseek-find's answer must be the
// four lines of 4k7.
// Goal: the median of the per-pair ratios at most 1.5x.
// Usage: find_startup_bench PARTSEEK-FIND [REPORT.md]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "pipe_child.hpp"
#include "pty_session.hpp"

namespace {

constexpr int kPairs = 200;
constexpr int kWarmUpPairs = 10;
constexpr double kGoalRatio = 1.5;

// The request line and one line for each of E96, E24 and E12.
constexpr std::string_view kAnswerStart = "4k7 = ";
constexpr int kAnswerLines = 4;

struct Program {
  const char* name;
  std::vector<std::string> argv;
  bool answers;  // writes the answer to 4k7, rather than nothing
};

double StartUpMs(const Program& program, const std::vector<std::string>& environment) {
  std::string out;
  std::string errors;
  const auto start = std::chrono::steady_clock::now();
  bench::PipeChild child = bench::SpawnWithPipes(program.argv, environment, false);
  const int status = bench::Pump(
      child, {}, [&](std::string_view piece) { out.append(piece); }, &errors);
  const auto end = std::chrono::steady_clock::now();
  const bool answered =
      out.starts_with(kAnswerStart) && std::count(out.begin(), out.end(), '\n') == kAnswerLines;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !errors.empty() ||
      (program.answers ? !answered : !out.empty())) {
    std::fprintf(stderr, "%s: status %d; standard output:\n%s\nstandard error:\n%s\n", program.name,
                 status, out.c_str(), errors.c_str());
    std::exit(2);
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PARTSEEK-FIND [REPORT.md]\n", argv[0]);
    return 2;
  }
  const Program find{"partseek-find", {argv[1], "4k7"}, true};
  const Program baseline{"/bin/true", {"/bin/true"}, false};
  const std::vector<std::string> environment = bench::ChildEnvironment();
  std::vector<double> found, trues, ratios;
  for (int pair = -kWarmUpPairs; pair < kPairs; ++pair) {
    double findMs = 0;
    double trueMs = 0;
    if (pair % 2 == 0) {
      findMs = StartUpMs(find, environment);
      trueMs = StartUpMs(baseline, environment);
    } else {
      trueMs = StartUpMs(baseline, environment);
      findMs = StartUpMs(find, environment);
    }
    if (pair < 0) continue;
    found.push_back(findMs);
    trues.push_back(trueMs);
    ratios.push_back(findMs / trueMs);
  }
  const char* report = argc > 2 ? argv[2] : nullptr;
  const std::string ofPairs = "median of " + std::to_string(kPairs);
  char text[64];
  std::snprintf(text, sizeof text, "%.3f ms", bench::Median(found));
  bench::ReportRow(report, "Start-up, " + ofPairs + " (partseek-find 4k7)", text, "-", "");
  std::snprintf(text, sizeof text, "%.3f ms", bench::Median(trues));
  bench::ReportRow(report, "Start-up, " + ofPairs + " (/bin/true)", text, "-", "");
  // Three decimals, so that a ratio just above the goal does not read as on it.
  const double ratio = bench::Median(ratios);
  std::snprintf(text, sizeof text, "%.3fx", ratio);
  bench::ReportRow(report, "Start-up ratio to /bin/true, " + ofPairs + " pairs", text, "<= 1.5x",
                   bench::Verdict(ratio <= kGoalRatio));
  return 0;
}
