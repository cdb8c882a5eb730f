// The program started short of descriptors or of memory (limits set by
// prlimit): a failure to start ends the run with the one line
// "partseek: <what failed>: <reason>" on standard error and status 1, and
// memory running out once the run is under way with "partseek: out of
// memory" and status 1, the terminal as it was either way; never an abort.
// The memory limits are not fixed numbers, which would move with every
// change to the program: each test finds the least limit at which a whole
// run fits and tries the limits below it, down to where the program cannot
// even be loaded.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/program_launcher.hpp"

namespace partseek::e2e {
namespace {

constexpr std::string_view kOutOfMemory = "partseek: out of memory\n";
constexpr std::string_view kOutOfMemoryAtStart = "partseek: start-up: out of memory\n";
// A lookup of 4700 ohms in the 1% series, then 6 to end.
constexpr std::string_view kLookupInput = "\r1\r4700\r\r6\r";
// The status of a program the dynamic loader could not load, which never
// came to run.
constexpr int kNotLoaded = 127;

constexpr long kPage = 4;                   // KiB
constexpr long kBelowAnyRun = 1024;         // KiB: not even the loader fits
constexpr long kRoomForAnyRun = 256 << 10;  // KiB
// Bounds the walk down from the least limit of a whole run: the program's
// own start needs far less.
constexpr int kMostLimitsTried = 512;

// Whether `errors` is exactly one line "partseek: <what failed>: <reason>",
// each part not empty.
::testing::AssertionResult IsOneFailureLine(const std::string& errors) {
  constexpr std::string_view kStart = "partseek: ";
  const std::size_t end = errors.find('\n');
  const std::size_t split = errors.find(": ", kStart.size());
  if (errors.starts_with(kStart) && end + 1 == errors.size() && split != std::string::npos &&
      split > kStart.size() && split + 2 < end) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "not one line \"partseek: <what failed>: <reason>\": "
                                       << ::testing::PrintToString(errors);
}

// The limits of prlimit for one resource, soft and hard alike.
std::vector<std::string> Limited(const std::string& resource, long value) {
  return {"prlimit", "--" + resource + "=" + std::to_string(value), "--"};
}

// The least limit in KiB, in steps of a page, at which `fits` holds, for a
// `fits` that does not hold at `low` and holds at `high`.
long LeastLimit(long low, long high, const std::function<bool(long)>& fits) {
  while (high - low > kPage) {
    const long middle = (low + high) / 2 / kPage * kPage;
    (fits(middle) ? high : low) = middle;
  }
  return high;
}

// --- Descriptors, on a terminal ---------------------------------------------

struct DescriptorLimit {
  const char* name;
  int descriptors;  // standard input, output and error take three
};

void PrintTo(const DescriptorLimit& value, std::ostream* out) { *out << value.name; }

class DescriptorLimitTest : public EndToEndTestWithParam<DescriptorLimit> {};

TEST_P(DescriptorLimitTest, EndsWithOneLineAndTheTerminalUntouched) {
#ifdef PARTSEEK_SANITIZE
  GTEST_SKIP() << "the sanitizer runtime needs descriptors of its own";
#endif
  const DescriptorLimit& limit = GetParam();
  ProgramLauncher launcher(
      LaunchOptions{.standardErrorToFile = true, .prefix = Limited("nofile", limit.descriptors)});
  TmuxSession session(SessionOptions{launcher.script()});
  EXPECT_EQ(session.WaitForExit(), 1);
  const std::string errors = launcher.StandardError();
  EXPECT_TRUE(IsOneFailureLine(errors));
  EXPECT_TRUE(errors.ends_with(std::string(": ") + std::strerror(EMFILE) + "\n")) << errors;
  EXPECT_TRUE(RestoredTerminal(session));
  const Screen pane = session.Capture();
  for (int row = 1; row <= pane.height(); ++row) {
    EXPECT_EQ(pane.Row(row), std::string(static_cast<std::size_t>(pane.width()), ' '))
        << "terminal row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, DescriptorLimitTest,
    ::testing::Values(DescriptorLimit{"NoneForTheSignalPipe", 4},
                      // The pipe fits, the terminal's description cannot be read.
                      DescriptorLimit{"NoneForTheTerminalDescription", 5}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Memory -----------------------------------------------------------------

// What a run that did not fit must end with: one line and status 1.
// Describes any other end.
std::optional<std::string> UncleanEnd(int status, const std::string& errors) {
  if (status == 1 && (errors == kOutOfMemory || IsOneFailureLine(errors))) return std::nullopt;
  return "status " + std::to_string(status) + ", standard error " +
         ::testing::PrintToString(errors);
}

// The unclean ends met while walking down the limits, limits in a row with
// the same end told as one range.
class UncleanEnds {
 public:
  void Add(long kib, const std::optional<std::string>& end) {
    if (end && !ranges_.empty() && ranges_.back().end == *end && ranges_.back().lowest == last_) {
      ranges_.back().lowest = kib;
    } else if (end) {
      ranges_.push_back({kib, kib, *end});
    }
    last_ = kib;
  }
  std::string Text() const {
    std::string text;
    for (const Range& range : ranges_) {
      text += std::to_string(range.lowest) + " to " + std::to_string(range.highest) +
              " KiB: " + range.end + "\n";
    }
    return text;
  }

 private:
  struct Range {
    long lowest;
    long highest;
    std::string end;
  };
  std::vector<Range> ranges_;
  long last_ = 0;
};

class AddressSpaceLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef PARTSEEK_SANITIZE
    GTEST_SKIP() << "the sanitizer runtime reserves more address space than any limit leaves";
#endif
  }
};

// Input and output through pipes.
ProcessResult RunWithAddressSpace(long kib) {
  std::vector<std::string> argv = Limited("as", kib * 1024);
  argv.push_back(PARTSEEK_BINARY);
  return RunProcessWithInput(argv, EnvironmentWithout(CurrentEnvironment(), {"TERM"}),
                             kLookupInput);
}

TEST_F(AddressSpaceLimitTest, EveryLimitTooSmallEndsWithOneLine) {
  ASSERT_EQ(RunWithAddressSpace(kRoomForAnyRun).exitStatus, 0);
  const long least = LeastLimit(kBelowAnyRun, kRoomForAnyRun,
                                [](long kib) { return RunWithAddressSpace(kib).exitStatus == 0; });
  UncleanEnds unclean;
  int tried = 0;
  for (long kib = least - kPage; tried < kMostLimitsTried; kib -= kPage, ++tried) {
    const ProcessResult result = RunWithAddressSpace(kib);
    if (result.exitStatus == kNotLoaded) break;
    unclean.Add(kib, UncleanEnd(result.exitStatus, result.errors));
  }
  EXPECT_EQ(unclean.Text(), "");
  EXPECT_LT(tried, kMostLimitsTried)
      << "the program was still loaded far below " << least << " KiB";
  EXPECT_GT(tried, 0) << "no limit below " << least << " KiB let the program start";
}

// Input from a pipe, the screen on the terminal: what the launcher saw.
struct PaneRun {
  int status;
  std::string errors;
  ::testing::AssertionResult restored;
};

PaneRun RunInPaneWithAddressSpace(long kib) {
  const std::string run = "printf " + ShellQuoted("\\r1\\r4700\\r\\r6\\r") +
                          " | exec prlimit --as=" + std::to_string(kib * 1024) + " -- \"$0\"";
  ProgramLauncher launcher(LaunchOptions{.standardErrorToFile = true, .prefix = {"sh", "-c", run}});
  TmuxSession session(SessionOptions{launcher.script()});
  const int status = session.WaitForExit();
  return PaneRun{status, launcher.StandardError(), RestoredTerminal(session)};
}

class AddressSpaceLimitOnATerminalTest : public AddressSpaceLimitTest {
 protected:
  void SetUp() override {
    AddressSpaceLimitTest::SetUp();
    if (!TmuxSession::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

// The steps down from the least limit of a whole run: coarser than a page,
// since each is a terminal session of its own.
constexpr long kTerminalStep = 32;  // KiB

TEST_F(AddressSpaceLimitOnATerminalTest, EveryLimitTooSmallEndsWithOneLine) {
  ASSERT_EQ(RunInPaneWithAddressSpace(kRoomForAnyRun).status, 0);
  const long least = LeastLimit(kBelowAnyRun, kRoomForAnyRun, [](long kib) {
    return RunInPaneWithAddressSpace(kib).status == 0;
  });
  // Just below, the start-up finds no room: the curses library's set-up of
  // the terminal takes the most memory of a run, more than the lookup,
  // which reads the series file in a piece no larger than the file. The
  // start-up's line ends the run, the terminal given back as it was.
  const PaneRun below = RunInPaneWithAddressSpace(least - kPage);
  EXPECT_EQ(below.status, 1);
  EXPECT_EQ(below.errors, kOutOfMemoryAtStart);
  EXPECT_TRUE(below.restored);
  UncleanEnds unclean;
  std::vector<long> unrestored;
  int tried = 0;
  for (long kib = least - kTerminalStep; tried < kMostLimitsTried; kib -= kTerminalStep, ++tried) {
    const PaneRun run = RunInPaneWithAddressSpace(kib);
    if (run.status == kNotLoaded) break;
    unclean.Add(kib, UncleanEnd(run.status, run.errors));
    if (!run.restored) unrestored.push_back(kib);
  }
  EXPECT_EQ(unclean.Text(), "");
  EXPECT_EQ(unrestored, std::vector<long>{})
      << "the limits in KiB that changed the terminal settings";
  EXPECT_LT(tried, kMostLimitsTried)
      << "the program was still loaded far below " << least << " KiB";
}

}  // namespace
}  // namespace partseek::e2e
