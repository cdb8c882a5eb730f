// Keys from an endless writer, as `yes | partseek` gives them: "y" and a
// line end, as fast as the pipe takes them, for a few seconds, with the
// screens going to /dev/null and with the screen drawn on the terminal.
// The program keeps taking keys all along while its peak resident size
// (VmHWM) stays within 32 MiB, since it reads its keys only as fast as it
// takes them; once the writer stops, the end of the keys breaks off the
// run. The sanitizer keeps freed memory in quarantine, 256 MiB of it unless
// told otherwise: there the program is given a small one, so that what it
// holds still shows.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/program_launcher.hpp"
#include "tests/e2e/redirection_files.hpp"

namespace partseek::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kFeedTime = 3s;
constexpr long kMostResidentKib = 32 * 1024;
// What the program must have taken at the least, beyond what the pipe
// holds, before the feed ends: many times what it may read ahead of the
// keys it takes. A loaded machine may need longer for it than kFeedTime,
// up to kWaitBound more.
constexpr long long kLeastTaken = 64 * 1024;

// "y" and a line end, again and again, as `yes` writes them.
std::string Replies(int count) {
  std::string replies;
  for (int i = 0; i < count; ++i) replies += "y\n";
  return replies;
}

// The peak resident size in KiB, VmHWM in /proc/<pid>/status; nothing once
// the process is gone.
std::optional<long> PeakResidentKib(pid_t pid) {
  const std::optional<std::string> status =
      testing::ReadFile("/proc/" + std::to_string(pid) + "/status");
  if (!status) return std::nullopt;
  std::istringstream lines(*status);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return std::nullopt;
}

// The settings the program runs with: under the sanitizer, the quarantine
// kept small, after whatever options the test run gives.
std::vector<std::string> ProgramEnvironment() {
#ifdef PARTSEEK_SANITIZE
  const char* options = std::getenv("ASAN_OPTIONS");
  return {"ASAN_OPTIONS=" + std::string(options != nullptr ? options : "") +
          ":quarantine_size_mb=1"};
#else
  return {};
#endif
}

struct ScreenPlace {
  const char* name;
  std::string redirection;  // of the program's standard output
};

void PrintTo(const ScreenPlace& value, std::ostream* out) { *out << value.name; }

class EndlessKeysTest : public EndToEndTestWithParam<ScreenPlace> {};

TEST_P(EndlessKeysTest, TakesThemWithFlatMemoryAndBreaksOffAtTheirEnd) {
  WorkDirectory directory;
  KeysPipe keys(directory / "keys");
  ProgramLauncher launcher(LaunchOptions{
      .prefix = {"sh", "-c",
                 "exec \"$0\" < " + ShellQuoted(keys.path().string()) + GetParam().redirection}});
  TmuxSession session(
      SessionOptions{.program = launcher.script(), .programEnvironment = ProgramEnvironment()});
  const pid_t pid = launcher.ProgramPid();

  const std::string replies = Replies(4096);
  long long written = 0;
  // What the program has read at the least: what was written less what
  // the pipe can still hold.
  const auto taken = [&] { return written - keys.capacity(); };
  long peakKib = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto fed = 0ms; fed < kFeedTime || taken() < kLeastTaken;
       fed = std::chrono::duration_cast<std::chrono::milliseconds>(
           std::chrono::steady_clock::now() - start)) {
    ASSERT_LT(fed, kFeedTime + kWaitBound) << "the program took only " << taken() << " bytes";
    ASSERT_FALSE(ProcessEnded(pid)) << "the program ended while its keys still came";
    // Each write goes on where the last one left off in the pairs.
    written += static_cast<long long>(
        keys.Offer(std::string_view(replies).substr(static_cast<std::size_t>(written % 2)), 10ms));
    peakKib = std::max(peakKib, PeakResidentKib(pid).value_or(0));
  }
  EXPECT_LE(peakKib, kMostResidentKib) << "KiB at the peak";

  keys.End();
  EXPECT_EQ(session.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, EndlessKeysTest,
                         ::testing::Values(ScreenPlace{"ToDevNull", " > /dev/null"},
                                           ScreenPlace{"OnTheTerminal", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace partseek::e2e
