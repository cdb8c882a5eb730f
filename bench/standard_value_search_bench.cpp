// Time of one standard value search on the generated series files, at the
// top end of the 1% series: a request just below its upper bound scans the
// longest shipped file almost to its end, the slowest search the program
// makes. Prints the time per search beside the goal of well under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/run_time_failure.hpp"
#include "lookup/standard_value_search.hpp"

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

// Keeps the time per iteration of every run next to the usual console output.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.error_occurred) nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const double* nanoseconds(const std::string& name) const {
    const auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double* nanoseconds = reporter.nanoseconds(kBenchmark);
  if (nanoseconds == nullptr) {
    std::printf("\n1%% search at 22,000,000: no time measured\n");
    return 1;
  }
  const double microseconds = *nanoseconds / 1000;
  std::printf("\n1%% search at 22,000,000: %.1f us per search\n", microseconds);
  std::printf("goal: < %.0f us per search: %s\n", kGoalMicroseconds,
              microseconds < kGoalMicroseconds ? "met" : "not met");
  return 0;
}
