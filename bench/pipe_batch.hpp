// Runs of partseek-find, or of a baseline beside it, that are fed a batch of
// lines through a pipe while their output is read through another and its
// lines counted: one run checked for its status, empty standard error, line
// count and size, and rounds of runs timed from the spawn to the reaping,
// each round starting with another case so that none always runs first.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pipe_child.hpp"
#include "report.hpp"

namespace bench {

struct Case {
  std::string name;
  std::vector<std::string> argv;
  std::string_view input;  // written to its standard input; empty: /dev/null
  std::size_t expectedLines;
  std::size_t expectedBytes;  // 0: not known yet
};

struct Outcome {
  double seconds = 0;
  double userSeconds = 0;
  double systemSeconds = 0;
  std::size_t lines = 0;
  std::size_t bytes = 0;
};

inline void Require(bool condition, const Case& run, const std::string& what) {
  if (condition) return;
  std::fprintf(stderr, "%s: %s\n", run.name.c_str(), what.c_str());
  std::exit(2);
}

inline double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6;
}

// Spawns the case, feeds it its input and reads its output to the end,
// handing each piece to `look` as well; checks the line count, the size,
// the empty standard error and the status.
template <typename Look>
Outcome RunCase(const Case& run, const std::vector<std::string>& environment, Look&& look) {
  Outcome outcome;
  std::string errors;
  rusage usage{};
  const auto start = std::chrono::steady_clock::now();
  PipeChild child = SpawnWithPipes(run.argv, environment, !run.input.empty());
  const int status = Pump(
      child, run.input,
      [&](std::string_view piece) {
        outcome.bytes += piece.size();
        for (const char *at = piece.data(), *end = at + piece.size();
             (at = static_cast<const char*>(std::memchr(at, '\n', end - at))); ++at) {
          ++outcome.lines;
        }
        look(piece);
      },
      &errors, &usage);
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.userSeconds = Seconds(usage.ru_utime);
  outcome.systemSeconds = Seconds(usage.ru_stime);
  Require(WIFEXITED(status) && WEXITSTATUS(status) == 0, run,
          "status " + std::to_string(status) + "; standard error: " + errors.substr(0, 400));
  Require(errors.empty(), run, "standard error: " + errors.substr(0, 400));
  Require(outcome.lines == run.expectedLines, run,
          std::to_string(outcome.lines) + " lines, expected " + std::to_string(run.expectedLines));
  Require(run.expectedBytes == 0 || outcome.bytes == run.expectedBytes, run,
          std::to_string(outcome.bytes) + " bytes, expected " + std::to_string(run.expectedBytes));
  return outcome;
}

// Hands each whole line of the output to `check`, without its newline.
template <typename Check>
class EachLine {
 public:
  explicit EachLine(Check check) : check_(std::move(check)) {}

  void operator()(std::string_view piece) {
    for (;;) {
      const std::size_t end = piece.find('\n');
      partial_.append(piece.substr(0, end));
      if (end == std::string_view::npos) return;
      check_(partial_);
      partial_.clear();
      piece.remove_prefix(end + 1);
    }
  }

 private:
  Check check_;
  std::string partial_;
};

// A cost per line as the report shows it.
inline std::string Microseconds(double perLine) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f µs", perLine);
  return text;
}

// The output's volume alone: as many zero bytes, in the pieces
// partseek-find writes.
inline Case Volume(const Case& of) {
  return {"dd, as " + of.name,
          {"/bin/dd", "if=/dev/zero", "bs=64K", "count=" + std::to_string(of.expectedBytes),
           "iflag=count_bytes", "status=none"},
          {},
          0,
          of.expectedBytes};
}

// Runs every case `runs` times, round by round, and prints each one's
// median wall, child user and system time per one of the `perLines[i]`
// input lines it is fed (or stands beside); returns
// the median wall times in seconds.
inline std::vector<double> MedianSeconds(const std::vector<Case>& cases,
                                         const std::vector<std::size_t>& perLines, int runs,
                                         const std::vector<std::string>& environment) {
  const auto ignore = [](std::string_view) {};
  std::vector<std::vector<Outcome>> outcomes(cases.size());
  for (int round = 0; round < runs; ++round) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const std::size_t which = (static_cast<std::size_t>(round) + i) % cases.size();
      outcomes[which].push_back(RunCase(cases[which], environment, ignore));
    }
  }
  std::vector<double> medians;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::vector<double> wall, user, system;
    for (const Outcome& outcome : outcomes[i]) {
      wall.push_back(outcome.seconds);
      user.push_back(outcome.userSeconds);
      system.push_back(outcome.systemSeconds);
    }
    medians.push_back(Median(wall));
    const double perLine = 1e6 / static_cast<double>(perLines[i]);
    std::printf("%-30s %9zu bytes out; per input line: wall %.3f µs, child user %.3f µs, system",
                cases[i].name.c_str(), cases[i].expectedBytes, Median(wall) * perLine,
                Median(user) * perLine);
    std::printf(" %.3f µs; runs:", Median(system) * perLine);
    for (const double run : wall) std::printf(" %.3f s", run);
    std::printf("\n");
  }
  return medians;
}

}  // namespace bench
