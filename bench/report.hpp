// The figures of every benchmark, printed and appended as rows to the
// Markdown report `make bench` writes (build/bench-report.md), whose header
// the Makefile writes before the first benchmark runs.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline std::string Verdict(bool met) { return met ? "met" : "missed"; }

// The median of the runs of a figure.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Appends one row to the Markdown report named on the command line, if any.
inline void ReportRow(const char* report, const std::string& figure, const std::string& measured,
                      const std::string& goal, const std::string& verdict) {
  std::printf("%-44s %14s   goal %-24s %s\n", figure.c_str(), measured.c_str(), goal.c_str(),
              verdict.c_str());
  if (!report) return;
  if (FILE* file = std::fopen(report, "a")) {
    std::fprintf(file, "| %s | %s | %s | %s |\n", figure.c_str(), measured.c_str(), goal.c_str(),
                 verdict.c_str());
    std::fclose(file);
  }
}

}  // namespace bench
