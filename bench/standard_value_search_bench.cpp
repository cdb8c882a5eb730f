// Time of one standard value search on the generated series files, at the
// top end of the 1% series: a request just below its upper bound scans the
// longest shipped file almost to its end, the slowest search the program
// makes. Reports the time per search beside the goal of well under 1 ms.
// Usage: standard_value_search_bench [benchmark options] [REPORT.md]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "console/run_time_failure.hpp"
#include "lookup/standard_value_search.hpp"
#include "recording_reporter.hpp"
#include "report.hpp"

#ifndef PARTSEEK_SERIES_DIRECTORY
#error "PARTSEEK_SERIES_DIRECTORY names the directory the build writes the series files to"
#endif

namespace {

constexpr double kGoalMicroseconds = 1000;
constexpr const char* kBenchmark = "BM_OnePercentTopEnd";
constexpr float kRequest = 22000000.0f;

void BM_OnePercentTopEnd(benchmark::State& state) {
  const std::filesystem::path directory = PARTSEEK_SERIES_DIRECTORY;
  try {
    for (auto _ : state) {
      benchmark::DoNotOptimize(
          partseek::StandardValue(partseek::SeriesKind::kOnePercentResistor, kRequest, directory));
    }
  } catch (const partseek::RunTimeFailure& failure) {
    state.SkipWithError(failure.what());
  }
}

BENCHMARK(BM_OnePercentTopEnd);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* report = argc > 1 ? argv[1] : nullptr;
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  constexpr const char* kFigure = "1% search at 22,000,000, per search";
  char goal[32];
  std::snprintf(goal, sizeof goal, "< %.0f us", kGoalMicroseconds);
  const std::optional<double> nanoseconds = reporter.nanoseconds(kBenchmark);
  if (!nanoseconds) {
    bench::ReportRow(report, kFigure, "not measured", goal, "missed");
    return 1;
  }
  const double microseconds = *nanoseconds / 1000;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f us", microseconds);
  bench::ReportRow(report, kFigure, text, goal, bench::Verdict(microseconds < kGoalMicroseconds));
  return 0;
}
