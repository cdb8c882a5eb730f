// Signals sent to the running program from outside: the ending signals end
// it with 128 + their number and the terminal as it was, unless the program
// was started with them ignored; SIGINT is a Ctrl+C;
// a stop gives the terminal back until the program is continued, which then
// paints its whole screen again; a resize repaints; a terminal that goes
// away takes the program with it.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/lookup_steps.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/program_launcher.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

std::unique_ptr<TmuxSession> StartLaunched(const ProgramLauncher& launcher) {
  return std::make_unique<TmuxSession>(SessionOptions{launcher.script()});
}

void Send(pid_t pid, int signal) {
  ASSERT_EQ(kill(pid, signal), 0) << "kill " << pid << " " << signal;
}

// `stty -g` of the pane's terminal, read from outside while the program
// does not hold it.
std::string TerminalSettingsOf(const std::string& device) {
  const ProcessResult result =
      RunProcess({"sh", "-c", "stty -g < \"$0\"", device}, CurrentEnvironment());
  if (result.exitStatus != 0) return "stty failed: " + result.errors;
  return result.output.substr(0, result.output.find('\n'));
}

struct EndingSignal {
  const char* name;
  int signal;
};

void PrintTo(const EndingSignal& value, std::ostream* out) { *out << value.name; }

class EndingSignalTest : public EndToEndTestWithParam<EndingSignal> {};

TEST_P(EndingSignalTest, EndsWithItsStatusAndTheTerminalRestored) {
  ProgramLauncher launcher;
  auto session = StartLaunched(launcher);
  ReachMainMenu(*session);
  Send(launcher.ProgramPid(), GetParam().signal);
  // Ended by the signal itself, as the shell reports it: 128 + its number.
  EXPECT_EQ(session->WaitForExit(), 128 + GetParam().signal);
  EXPECT_TRUE(RestoredTerminal(*session));
  // The end leaves the last picture in place, as every end does.
  WaitForTexts(*session, MainMenu(), std::nullopt, "the main menu left in place");
}

// Every signal whose default action ends the process, those that also dump
// core among them. The real-time signals' numbers are the C library's, read
// when the table is built.
INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignalTest,
    ::testing::Values(EndingSignal{"Term", SIGTERM}, EndingSignal{"Hangup", SIGHUP},
                      EndingSignal{"Quit", SIGQUIT}, EndingSignal{"User1", SIGUSR1},
                      EndingSignal{"User2", SIGUSR2}, EndingSignal{"Alarm", SIGALRM},
                      EndingSignal{"VirtualAlarm", SIGVTALRM}, EndingSignal{"Profile", SIGPROF},
                      EndingSignal{"CpuLimit", SIGXCPU}, EndingSignal{"FileSizeLimit", SIGXFSZ},
                      EndingSignal{"BrokenPipe", SIGPIPE}, EndingSignal{"BadSystemCall", SIGSYS},
                      EndingSignal{"Trap", SIGTRAP}, EndingSignal{"PowerFailure", SIGPWR},
                      EndingSignal{"RealTimeFirst", SIGRTMIN},
                      EndingSignal{"RealTimeFirstPlus5", SIGRTMIN + 5},
                      EndingSignal{"RealTimeLast", SIGRTMAX}),
    [](const auto& info) { return std::string(info.param.name); });

// The bits of the signals the process ignores, from /proc/<pid>/status.
std::optional<unsigned long long> IgnoredSignalsOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("SigIgn:")) return std::stoull(line.substr(7), nullptr, 16);
  }
  return std::nullopt;
}

// Signals the program was started with ignored, as nohup or a shell's trap
// leaves them, stay ignored: sent, they change nothing, and the program
// ends normally. A signal sent is acted on before the program next reads
// keys, so the keys typed afterwards come after any effect it could have.
TEST_F(EndToEndTest, SignalsIgnoredAtStartStayIgnored) {
  const std::vector<int> ignored{SIGUSR1, SIGALRM, SIGRTMIN, SIGTERM};
  ProgramLauncher launcher(LaunchOptions{.ignoredSignals = ignored});
  auto session = StartLaunched(launcher);
  ReachMainMenu(*session);
  const pid_t pid = launcher.ProgramPid();
  const std::optional<unsigned long long> mask = IgnoredSignalsOf(pid);
  ASSERT_TRUE(mask.has_value()) << "no SigIgn line for " << pid;
  for (const int signal : ignored) {
    EXPECT_NE(*mask & (1ULL << (signal - 1)), 0U) << "signal " << signal << " is not ignored";
    Send(pid, signal);
  }
  session->SendText("6");
  AwaitScreen(*session, MainMenu("6"), Cursor{16, 42, true}, "6 typed after the signals");
  session->SendKeys({"Enter"});
  EXPECT_EQ(session->WaitForExit(), 0);
  EXPECT_TRUE(RestoredTerminal(*session));
}

// SIGINT from outside is a Ctrl+C at whatever reply waits: "*Break*" right
// after the typed text, the closing text on the next row, status 0.
struct Interrupted {
  const char* name;
  int series;  // chosen at the main menu first, or 0 to stay there
  ScreenPicture (*waiting)();
  Cursor field;
  std::string typed;
};

void PrintTo(const Interrupted& value, std::ostream* out) { *out << value.name; }

class InterruptTest : public EndToEndTestWithParam<Interrupted> {};

TEST_P(InterruptTest, BreaksOffLikeCtrlC) {
  const Interrupted& at = GetParam();
  ProgramLauncher launcher;
  auto session = StartLaunched(launcher);
  ReachMainMenu(*session);
  if (at.series != 0) ChooseSeries(*session, at.series);
  AwaitScreen(*session, at.waiting(), at.field, "the reply's question");
  session->SendText(at.typed);
  ScreenPicture report = at.waiting();
  report.Write(at.field.row, at.field.column, at.typed);
  const Cursor end = After(at.field, at.typed);
  WaitForTexts(*session, report, end, "the typed text");

  Send(launcher.ProgramPid(), SIGINT);
  report.Write(end.row, end.column, "*Break*");
  report.Write(end.row + 1, 1, kHitAnyKey);
  AwaitScreen(*session, report, std::nullopt, "the break-off report");
  // The report drops keys typed during its short pause: press again.
  EXPECT_EQ(session->PressKeyUntilExit("x", 500ms), 0);
  AwaitScreen(*session, report, std::nullopt, "the last picture after the end");
  EXPECT_TRUE(RestoredTerminal(*session));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, InterruptTest,
    ::testing::Values(Interrupted{"MainMenu", 0, [] { return MainMenu(); }, kMainMenuCursor, "12"},
                      Interrupted{"ResistanceQuestion", 2, [] { return ResistanceQuestion(2); },
                                  kResistanceCursor, "47"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop, then the job-control shell's `fg`. SIGTSTP lets the program give
// the terminal back first; SIGSTOP cannot be caught, so the shell puts its
// own settings back, and the continued program has to set its own again.
struct Stop {
  const char* name;
  int signal;
  bool givesTheTerminalBack;
};

void PrintTo(const Stop& value, std::ostream* out) { *out << value.name; }

class StopTest : public EndToEndTestWithParam<Stop> {};

TEST_P(StopTest, ContinuedProgramRepaintsTheScreenAndTakesKeys) {
  const Stop& stop = GetParam();
  ProgramLauncher launcher(LaunchOptions{.stoppableJob = true});
  auto session = StartLaunched(launcher);
  ReachMainMenu(*session);
  session->SendText("12");
  AwaitScreen(*session, MainMenu("12"), Cursor{16, 43, true}, "the typed text");

  const pid_t pid = launcher.ProgramPid();
  const std::string device = launcher.TerminalDevice();
  const std::string before = session->TerminalSettingsBefore();
  Send(pid, stop.signal);
  ASSERT_TRUE(PollUntil([&] { return ProcessStopped(pid); })) << "the program did not stop";
  if (stop.givesTheTerminalBack) {
    EXPECT_EQ(TerminalSettingsOf(device), before);
  } else {
    const ProcessResult set =
        RunProcess({"sh", "-c", "stty \"$1\" < \"$0\"", device, before}, CurrentEnvironment());
    ASSERT_EQ(set.exitStatus, 0) << set.errors;
  }

  Scribble(*session, device, "$ scribbled while stopped");
  launcher.Resume();
  // Every cell again, the typed text kept, and the keys work.
  AwaitScreen(*session, MainMenu("12"), Cursor{16, 43, true}, "the repainted main menu");
  session->SendKeys({"BSpace", "BSpace"});
  session->SendText("6");
  AwaitScreen(*session, MainMenu("6 "), Cursor{16, 42, true}, "6 typed after the resume");
  session->SendKeys({"Enter"});
  EXPECT_EQ(session->WaitForExit(), 0);
  EXPECT_TRUE(RestoredTerminal(*session));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopTest,
                         ::testing::Values(Stop{"TerminalStop", SIGTSTP, true},
                                           Stop{"Stop", SIGSTOP, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pane given a smaller, a larger and again its own size while the
// notice waits: the request for room, the notice centred, the notice.
TEST_F(EndToEndTest, ResizeAtTheNoticeRepaintsIt) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText("7");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, InvalidSelectionNotice(), kInvalidSelectionCursor, "the notice");

  session->Resize(70, 20);
  AwaitRequestForRoom(*session, 70, 20);
  session->Resize(100, 31);
  // 20 spare columns and 6 spare rows: the screen from column 11, row 4.
  AwaitScreen(*session, InvalidSelectionNotice(), Cursor{13, 59, true}, "the notice centred");
  session->Resize(80, 25);
  AwaitScreen(*session, InvalidSelectionNotice(), kInvalidSelectionCursor, "the notice again");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the main menu after the notice");
}

// The pane's terminal closed under the program, as when a terminal window
// is closed: it gets the hangup and ends, leaving no process behind.
struct LostTerminal {
  const char* name;
  const char* command;  // the tmux command that takes the terminal away
  bool targetsPane;     // whether it is given the program's pane
};

void PrintTo(const LostTerminal& value, std::ostream* out) { *out << value.name; }

class LostTerminalTest : public EndToEndTestWithParam<LostTerminal> {};

TEST_P(LostTerminalTest, EndsTheProgram) {
  ProgramLauncher launcher;
  auto session = StartLaunched(launcher);
  ReachMainMenu(*session);
  const pid_t pid = launcher.ProgramPid();
  std::vector<std::string> command{"tmux", "-S", launcher.TmuxSocket(), GetParam().command};
  if (GetParam().targetsPane) command.insert(command.end(), {"-t", launcher.TmuxPane()});
  const ProcessResult killed =
      RunProcess(command, EnvironmentWithout(CurrentEnvironment(), {"TMUX", "TMUX_PANE"}));
  ASSERT_EQ(killed.exitStatus, 0) << killed.errors;
  EXPECT_TRUE(PollUntil([&] { return ProcessEnded(pid); })) << "the program still runs";
  ASSERT_TRUE(PollUntil([&] { return launcher.ExitStatus().has_value(); }));
  EXPECT_EQ(launcher.ExitStatus(), 128 + SIGHUP);
}

INSTANTIATE_TEST_SUITE_P(Ways, LostTerminalTest,
                         ::testing::Values(LostTerminal{"PaneKilled", "kill-pane", true},
                                           LostTerminal{"ServerKilled", "kill-server", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace partseek::e2e
