// Instructions partseek spends on one echoed key, counted by callgrind: the
// program runs under it in a pty, once typing N digits on the menu line and
// once typing none, both ended the same way; the difference over N is the
// cost of a key from the decoder through the editor to the terminal.
// Goal: under 100,000 instructions per echoed key.
// Usage: key_cpu_bench VALGRIND PARTSEEK [REPORT.md]
#include <cstdio>
#include <fstream>
#include <string>

#include "pty_session.hpp"

namespace {

constexpr int kKeys = 100;
constexpr int kQuietMs = 300;
constexpr int kBoundMs = 20000;
constexpr double kGoal = 100000;

// The total instruction count callgrind writes as "summary:" or "totals:".
long long Instructions(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  long long total = -1;
  while (std::getline(in, line)) {
    if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) total = std::stoll(line.substr(line.find(':') + 1));
  }
  return total;
}

long long CountRun(const std::string& valgrind, const std::string& partseek, int keys) {
  const std::string out = "/tmp/partseek-key-cpu." + std::to_string(getpid()) + "." + std::to_string(keys);
  bench::PtyChild child =
      bench::Spawn({valgrind, "--tool=callgrind", "--callgrind-out-file=" + out, partseek});
  bench::ReadFrame(child.fd, "continue.", kQuietMs, kBoundMs);
  bench::Send(child.fd, "\r");
  bench::ReadFrame(child.fd, "MAIN MENU then", kQuietMs, kBoundMs);
  for (int key = 0; key < keys; ++key) {
    const std::string digit(1, static_cast<char>('0' + key % 10));
    bench::Send(child.fd, digit);
    bench::ReadFrame(child.fd, digit, 0, kBoundMs);
  }
  bench::BreakOff(child, nullptr, kBoundMs);
  const long long total = Instructions(out);
  std::remove(out.c_str());
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s VALGRIND PARTSEEK [REPORT.md]\n", argv[0]);
    return 2;
  }
  const long long none = CountRun(argv[1], argv[2], 0);
  const long long typed = CountRun(argv[1], argv[2], kKeys);
  if (none < 0 || typed < 0) {
    std::fprintf(stderr, "no instruction total from callgrind\n");
    return 2;
  }
  const double per_key = static_cast<double>(typed - none) / kKeys;
  char text[64];
  std::snprintf(text, sizeof text, "%.0f instr", per_key);
  bench::ReportRow(argc > 3 ? argv[3] : nullptr, "CPU per echoed key (callgrind, " + std::to_string(kKeys) + " keys)",
                   text, "< 100,000 instr", bench::Verdict(per_key < kGoal));
  return 0;
}
