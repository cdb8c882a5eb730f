// The console output of the in-process benchmarks, with the time per
// iteration of every run that did not fail kept, so that a benchmark can
// set its runs against each other and against its goal afterwards.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.error_occurred) nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Nanoseconds per iteration of the run named `name`; nothing when it
  // failed or did not run.
  std::optional<double> nanoseconds(const std::string& name) const {
    const auto found = nanoseconds_.find(name);
    if (found == nanoseconds_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace bench
