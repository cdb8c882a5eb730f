// Bytes partseek writes to an 80 x 25 pty in the scripted session, per
// screen and per echoed key, beside a minimal curses program echoing one
// character in the same colours. Goal: an echoed key costs no more than the
// minimal program's echo.
// Usage: terminal_bytes_bench PARTSEEK MINIMAL_ECHO [REPORT.md]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "pty_session.hpp"
#include "session_script.hpp"

namespace {

constexpr int kQuietMs = 80;
constexpr int kBoundMs = 10000;

size_t MinimalEchoBytes(const std::string& program) {
  bench::PtyChild child = bench::Spawn({program});
  bench::ReadFrame(child.fd, "to end.", kQuietMs, kBoundMs);
  bench::Send(child.fd, "4");
  const size_t bytes = bench::ReadFrame(child.fd, "4", kQuietMs, kBoundMs).size();
  bench::Finish(child, nullptr, "q");
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PARTSEEK MINIMAL_ECHO [REPORT.md]\n", argv[0]);
    return 2;
  }
  const auto steps = bench::SessionSteps();
  bench::PtyChild child = bench::Spawn({argv[1]});
  const auto bytes = bench::RunSteps(child, steps, kQuietMs, kBoundMs);
  bench::Send(child.fd, "\r");
  std::string rest;
  bench::Clock::time_point ignored;
  while (bench::ReadSome(child.fd, 500, rest, &ignored) && !rest.empty() && rest.size() < (1u << 20)) {
    const size_t before = rest.size();
    if (!bench::ReadSome(child.fd, 200, rest, &ignored) || rest.size() == before) break;
  }
  bench::Finish(child, nullptr, "\r");

  size_t total = rest.size();
  std::vector<size_t> keys;
  for (size_t i = 0; i < steps.size(); ++i) {
    total += bytes[i];
    if (steps[i].echo) {
      keys.push_back(bytes[i]);
    } else {
      std::printf("  %-24s %6zu bytes\n", steps[i].label.c_str(), bytes[i]);
    }
  }
  std::printf("  %-24s %6zu bytes\n", "end", rest.size());
  std::sort(keys.begin(), keys.end());
  const size_t minimal = MinimalEchoBytes(argv[2]);
  const char* report = argc > 3 ? argv[3] : nullptr;
  auto text = [](size_t n) { return std::to_string(n) + " B"; };
  bench::ReportRow(report, "Echoed key, minimal curses program", text(minimal), "-", "");
  bench::ReportRow(report, "Echoed key, partseek, median of " + std::to_string(keys.size()),
                   text(keys[keys.size() / 2]), "<= " + text(minimal), bench::Verdict(keys[keys.size() / 2] <= minimal));
  bench::ReportRow(report, "Echoed key, partseek, most", text(keys.back()), "<= " + text(minimal),
                   bench::Verdict(keys.back() <= minimal));
  bench::ReportRow(report, "Whole scripted session", text(total), "least changed cells", "not computed");
  return 0;
}
