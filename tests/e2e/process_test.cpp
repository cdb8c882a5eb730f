// The bound of the process runner: a command that does not end, or ends
// but leaves what it started holding its output, is killed at the bound,
// and the failure names the command, the bound and what it printed.
#include "tests/e2e/process.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/poll_and_read.hpp"

namespace partseek::e2e {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kShortBound = 300ms;

// Whether the process is gone: no such process, or killed and only left
// for its parent to reap.
bool Gone(pid_t pid) {
  if (kill(pid, 0) != 0) return errno == ESRCH;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string number;
  std::string name;
  std::string state;
  return stat >> number >> name >> state && state == "Z";
}

struct Endless {
  const char* name;
  std::string script;  // prints the id of the process that keeps it going
};

void PrintTo(const Endless& endless, std::ostream* out) { *out << endless.name; }

class ProcessBoundTest : public ::testing::TestWithParam<Endless> {};

TEST_P(ProcessBoundTest, KillsTheCommandAtTheBoundAndSaysWhatItWaitedFor) {
  const std::vector<std::string> argv{"sh", "-c", GetParam().script};
  std::string message;
  try {
    RunProcessWithInput(argv, CurrentEnvironment(), "", kShortBound);
    FAIL() << "the command ended";
  } catch (const ProcessTimeout& timeout) {
    message = timeout.what();
  }
  EXPECT_NE(message.find(ShellQuoted(GetParam().script)), std::string::npos) << message;
  EXPECT_NE(message.find(std::to_string(kShortBound.count()) + " ms"), std::string::npos)
      << message;
  // The id the command printed is in the message, as output so far.
  const std::string marker = "its standard output so far:\n";
  const std::size_t at = message.find(marker);
  ASSERT_NE(at, std::string::npos) << message;
  const pid_t pid = std::stoi(message.substr(at + marker.size()));
  ASSERT_GT(pid, 0) << message;
  EXPECT_TRUE(testing::PollUntil([&] { return Gone(pid); }, "the killed process to be gone"))
      << "process " << pid;
}

INSTANTIATE_TEST_SUITE_P(Commands, ProcessBoundTest,
                         ::testing::Values(Endless{"Sleeping", "echo $$; exec sleep 1000"},
                                           Endless{"Busy", "echo $$; while :; do :; done"},
                                           // The shell ends at once; what it started keeps the
                                           // output open.
                                           Endless{"OutputHeldByWhatItStarted",
                                                   "sleep 1000 & echo $!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessBound, ACommandWithinItsBoundGivesItsOutputAndStatus) {
  const ProcessResult result =
      RunProcess({"sh", "-c", "echo out; echo err >&2; exit 3"}, CurrentEnvironment(), 10s);
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.output, "out\n");
  EXPECT_EQ(result.errors, "err\n");
}

}  // namespace
}  // namespace partseek::e2e
