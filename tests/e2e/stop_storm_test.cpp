// Stops and continues sent from outside in quick succession: however they
// interleave with the program's own handling of them, after the last
// continue the program runs, paints its whole screen again, keeps the typed
// text and takes keys, and its normal end leaves the terminal as it was.
//
// The plain launcher on purpose: a job-control shell would take the
// terminal back at each stop, and a continue sent straight to the program
// would then leave it in the background. The program's process group is
// orphaned, so the kernel drops a terminal stop left to its default action;
// what the program does on SIGTSTP itself is what races with the continues.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/program_launcher.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

struct Storm {
  const char* name;
  // Storms, each waited out before the next: a single one often ends
  // without a stop and a continue crossing where it matters.
  int rounds;
  int pairs;          // SIGTSTP, SIGCONT pairs sent back to back in each
  std::string typed;  // at the main menu before the storm
};

void PrintTo(const Storm& value, std::ostream* out) { *out << value.name; }

// Waits for the main menu with `reply` in the field and the cursor after
// it; when it does not come, the failure says whether the program is stopped.
void AwaitMenuOf(TmuxSession& session, pid_t pid, const std::string& reply, std::string_view what) {
  try {
    AwaitScreen(
        session, MainMenu(reply),
        Cursor{kMainMenuCursor.row, kMainMenuCursor.column + static_cast<int>(reply.size()), true},
        what);
  } catch (const SessionFailure& failure) {
    FAIL() << failure.what()
           << (ProcessStopped(pid) ? "\nthe program is stopped" : "\nthe program is not stopped");
  }
}

class StopStormTest : public EndToEndTestWithParam<Storm> {};

TEST_P(StopStormTest, ProgramRunsOnAfterTheLastContinue) {
  const Storm& storm = GetParam();
  ProgramLauncher launcher;
  auto session = std::make_unique<TmuxSession>(SessionOptions{launcher.script()});
  ReachMainMenu(*session);
  const pid_t pid = launcher.ProgramPid();
  session->SendText(storm.typed);
  AwaitMenuOf(*session, pid, storm.typed, "the typed text");
  if (HasFatalFailure()) return;
  for (int round = 1; round <= storm.rounds; ++round) {
    SCOPED_TRACE("storm " + std::to_string(round));
    Scribble(*session, launcher.TerminalDevice(), "$ scribbled before the storm");
    if (HasFatalFailure()) return;
    for (int pair = 0; pair < storm.pairs; ++pair) {
      ASSERT_EQ(kill(pid, SIGTSTP), 0);
      ASSERT_EQ(kill(pid, SIGCONT), 0);
    }
    // Nothing continues the program after this: stopped now means for good.
    ASSERT_TRUE(PollUntil([&] { return !ProcessStopped(pid); }))
        << "the program stays stopped after the last SIGCONT";
    AwaitMenuOf(*session, pid, storm.typed, "the main menu repainted after the storm");
    if (HasFatalFailure()) return;
  }

  // Keys still work: the typed text taken back, 6 in its place.
  for (std::size_t i = 0; i < storm.typed.size(); ++i) session->SendKeys({"BSpace"});
  session->SendText("6");
  AwaitMenuOf(*session, pid, "6", "6 typed after the storm");
  if (HasFatalFailure()) return;
  session->SendKeys({"Enter"});
  EXPECT_EQ(session->WaitForExit(), 0);
  EXPECT_TRUE(RestoredTerminal(*session));
}

INSTANTIATE_TEST_SUITE_P(Storms, StopStormTest,
                         ::testing::Values(Storm{"Rounds30Pairs50", 30, 50, ""},
                                           Storm{"Rounds5Pairs300", 5, 300, ""},
                                           Storm{"Rounds5Pairs300WithTypedText", 5, 300, "12"},
                                           Storm{"Rounds5Pairs1000WithTypedText", 5, 1000, "12"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace partseek::e2e
