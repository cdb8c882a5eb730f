// Bytes partseek writes to an 80 x 25 pty in the scripted session, per
// screen and per echoed key, beside a minimal curses program echoing one
// character in the same colours, and beside the least bytes the cells that
// changed need (the same session run on the screen model in this process).
// Goals: an echoed key costs no more than the minimal program's echo, and
// the whole session no more than the least count.
// Usage: terminal_bytes_bench PARTSEEK MINIMAL_ECHO [REPORT.md]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "model_session.hpp"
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
  const bench::LeastSession least = bench::CountLeastBytes(steps, "\r");
  bench::PtyChild child = bench::Spawn({argv[1]});
  const auto bytes = bench::RunSteps(child, steps, kQuietMs, kBoundMs);
  bench::Send(child.fd, "\r");
  std::string rest;
  bench::Clock::time_point ignored;
  while (bench::ReadSome(child.fd, 500, rest, &ignored) && !rest.empty() &&
         rest.size() < (1u << 20)) {
    const size_t before = rest.size();
    if (!bench::ReadSome(child.fd, 200, rest, &ignored) || rest.size() == before) break;
  }
  bench::Finish(child, nullptr, "\r");

  size_t total = rest.size();
  size_t least_total = least.end;
  std::vector<size_t> keys;
  std::vector<size_t> least_keys;
  std::printf("  %-24s %8s %8s\n", "step", "written", "least");
  for (size_t i = 0; i < steps.size(); ++i) {
    total += bytes[i];
    least_total += least.steps[i];
    if (steps[i].echo) {
      keys.push_back(bytes[i]);
      least_keys.push_back(least.steps[i]);
    } else {
      std::printf("  %-24s %8zu %8zu\n", steps[i].label.c_str(), bytes[i], least.steps[i]);
    }
  }
  std::printf("  %-24s %8zu %8zu\n", "end", rest.size(), least.end);
  std::sort(keys.begin(), keys.end());
  std::sort(least_keys.begin(), least_keys.end());
  const size_t minimal = MinimalEchoBytes(argv[2]);
  const char* report = argc > 3 ? argv[3] : nullptr;
  auto text = [](size_t n) { return std::to_string(n) + " B"; };
  bench::ReportRow(report, "Echoed key, minimal curses program", text(minimal), "-", "");
  bench::ReportRow(report, "Echoed key, partseek, median of " + std::to_string(keys.size()),
                   text(keys[keys.size() / 2]), "<= " + text(minimal),
                   bench::Verdict(keys[keys.size() / 2] <= minimal));
  bench::ReportRow(report, "Echoed key, partseek, most", text(keys.back()), "<= " + text(minimal),
                   bench::Verdict(keys.back() <= minimal));
  bench::ReportRow(report, "Echoed key, least count, median",
                   text(least_keys[least_keys.size() / 2]), "-", "");
  bench::ReportRow(report, "Whole scripted session", text(total),
                   "<= " + text(least_total) + " (least count)",
                   bench::Verdict(total <= least_total));
  return 0;
}
