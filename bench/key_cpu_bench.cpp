// Instructions spent on one echoed key, counted by callgrind, for partseek
// and for the minimal curses echo in the same 80 x 25 pty and terminal
// type: each program runs under it typing N digits at its prompt (the main
// menu line, the minimal echo's line) and typing none, both ended the same
// way, each count the median of three runs; the difference over N is the
// cost of a key from the read through the echo to the terminal.
// Goals: partseek within 1.5x the minimal echo, and under 100,000
// instructions per key.
// Usage: key_cpu_bench VALGRIND PARTSEEK MINIMAL_ECHO [REPORT.md]
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pty_session.hpp"

namespace {

constexpr int kKeys = 100;
constexpr int kRuns = 3;
constexpr int kQuietMs = 300;
constexpr int kBoundMs = 20000;
constexpr double kGoal = 100000;
constexpr double kGoalRatio = 1.5;

// The total instruction count callgrind writes as "summary:" or "totals:".
long long Instructions(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  long long total = -1;
  while (std::getline(in, line)) {
    if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
      total = std::stoll(line.substr(line.find(':') + 1));
  }
  return total;
}

// Digits written as text, outside escape sequences: both programs set the
// echo's colours with sequences such as "\x1b[97m", whose digits must not
// pass for an echo, even when a read ends inside one.
int EchoedDigits(const std::string& out) {
  int digits = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\x1b') {
      if (++i >= out.size()) break;
      if (out[i] == '[') {
        while (++i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7e)) {
        }
      } else if (out[i] == '(' || out[i] == ')') {
        ++i;
      }
    } else if (std::isdigit(static_cast<unsigned char>(out[i]))) {
      ++digits;
    }
  }
  return digits;
}

// Types the digits one at a time, each after the echo of the one before, so
// the program never finds a key waiting while it writes.
void TypeDigits(int fd, int keys) {
  std::string out;
  for (int key = 0; key < keys; ++key) {
    const auto deadline = bench::Clock::now() + std::chrono::milliseconds(kBoundMs);
    bench::Send(fd, std::string(1, static_cast<char>('0' + key % 10)));
    while (EchoedDigits(out) <= key) {
      if (bench::Clock::now() > deadline || !bench::ReadSome(fd, 20, out, nullptr)) {
        std::fprintf(stderr, "no echo of key %d within %d ms\n", key + 1, kBoundMs);
        std::exit(2);
      }
    }
  }
}

long long CountRun(const std::string& valgrind, const std::string& program, bool partseek,
                   int keys) {
  const std::string out =
      "/tmp/partseek-key-cpu." + std::to_string(getpid()) + "." + std::to_string(keys);
  bench::PtyChild child =
      bench::Spawn({valgrind, "--tool=callgrind", "--callgrind-out-file=" + out, program});
  if (partseek) {
    bench::ReadFrame(child.fd, "continue.", kQuietMs, kBoundMs);
    bench::Send(child.fd, "\r");
    bench::ReadFrame(child.fd, "MAIN MENU then", kQuietMs, kBoundMs);
  } else {
    bench::ReadFrame(child.fd, "to end.", kQuietMs, kBoundMs);
  }
  TypeDigits(child.fd, keys);
  if (partseek) {
    bench::BreakOff(child, nullptr, kBoundMs);
  } else {
    bench::Send(child.fd, "q");
    bench::Finish(child);
  }
  const long long total = Instructions(out);
  std::remove(out.c_str());
  if (total < 0) {
    std::fprintf(stderr, "no instruction total from callgrind for %s\n", program.c_str());
    std::exit(2);
  }
  return total;
}

// The middle of a few runs: now and then, with the timing of the pty, one
// run's count moves by up to some 15,000 instructions.
long long MedianCount(const std::string& valgrind, const std::string& program, bool partseek,
                      int keys) {
  std::vector<long long> counts;
  for (int run = 0; run < kRuns; ++run)
    counts.push_back(CountRun(valgrind, program, partseek, keys));
  std::sort(counts.begin(), counts.end());
  return counts[kRuns / 2];
}

double PerKey(const std::string& valgrind, const std::string& program, bool partseek) {
  const long long none = MedianCount(valgrind, program, partseek, 0);
  const long long typed = MedianCount(valgrind, program, partseek, kKeys);
  return static_cast<double>(typed - none) / kKeys;
}

std::string InstructionsText(double count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f instr", count);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s VALGRIND PARTSEEK MINIMAL_ECHO [REPORT.md]\n", argv[0]);
    return 2;
  }
  const double partseek = PerKey(argv[1], argv[2], true);
  const double minimal = PerKey(argv[1], argv[3], false);
  const double ratio = partseek / minimal;
  const char* report = argc > 4 ? argv[4] : nullptr;
  bench::ReportRow(report, "CPU per echoed key, minimal curses echo", InstructionsText(minimal),
                   "-", "");
  bench::ReportRow(report,
                   "CPU per echoed key, partseek (callgrind, " + std::to_string(kKeys) + " keys)",
                   InstructionsText(partseek), "< 100,000 instr", bench::Verdict(partseek < kGoal));
  char text[64];
  std::snprintf(text, sizeof text, "%.2fx", ratio);
  bench::ReportRow(report, "CPU per echoed key, partseek / minimal", text, "<= 1.5x",
                   bench::Verdict(ratio <= kGoalRatio));
  return 0;
}
