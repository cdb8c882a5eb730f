// The terminal session on a pseudo-terminal of the test's own: the undo
// bytes written in reverse and the user's modes put back exactly, once until
// the next Retake; Retake making every change again; the give-back from a
// signal on a terminal that takes nothing more; the key wait giving back
// for a stop and taking again after the continue; and, in child processes,
// every ending signal and crash giving the terminal back before the process
// ends by that very signal, a signal ignored at the start staying ignored.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/host.hpp"
#include "host/key_decoder.hpp"
#include "host/key_wait.hpp"
#include "host/signal_watch.hpp"
#include "host/terminal_keys.hpp"
#include "host/terminal_session.hpp"
#include "tests/child_process.hpp"
#include "tests/poll_and_read.hpp"
#include "tests/pseudo_terminal.hpp"

namespace partseek::host {
namespace {

struct Step {
  std::string_view apply;
  std::string_view undo;
};

// Changes as a host makes them: keypad transmit, one made by someone else
// (nothing to write, only its undo), the cursor hidden.
constexpr Step kSteps[] = {
    {"\x1b[?1h\x1b=", "\x1b[?1l\x1b>"},
    {"", "\x1b(B\x1b[m"},
    {"\x1b[?25l", "\x1b[?25h"},
};

std::string Applies() {
  std::string bytes;
  for (const Step& step : kSteps) bytes += step.apply;
  return bytes;
}

std::string UndosInReverse() {
  std::string bytes;
  for (auto step = std::rbegin(kSteps); step != std::rend(kSteps); ++step) bytes += step->undo;
  return bytes;
}

void RecordSteps(TerminalSession& session) {
  for (const Step& step : kSteps) session.Record(step.apply, step.undo);
}

TEST(TerminalSession, GiveBackUndoesInReverseAndPutsTheModesBackExactly) {
  PseudoTerminal terminal;
  const termios user = terminal.Modes();
  TerminalSession session(terminal.slave(), terminal.slave());
  EXPECT_TRUE(SameModes(session.userModes(), user));
  session.SetModes(RawModes(user));
  ASSERT_FALSE(SameModes(terminal.Modes(), user));
  RecordSteps(session);
  EXPECT_EQ(terminal.TakeOutput(), Applies());

  session.GiveBack();
  EXPECT_EQ(terminal.TakeOutput(), UndosInReverse());
  EXPECT_TRUE(SameModes(terminal.Modes(), user));
}

TEST(TerminalSession, ASecondGiveBackDoesNothing) {
  PseudoTerminal terminal;
  const termios user = terminal.Modes();
  TerminalSession session(terminal.slave(), terminal.slave());
  session.SetModes(RawModes(user));
  RecordSteps(session);
  session.GiveBack();
  terminal.TakeOutput();
  // What the user's shell sets afterwards stays.
  termios shells = user;
  shells.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  terminal.SetModes(shells);

  session.GiveBack();
  EXPECT_EQ(terminal.TakeOutput(), "");
  EXPECT_TRUE(SameModes(terminal.Modes(), shells));
}

TEST(TerminalSession, RetakeMakesEveryChangeAgainAndTheNextGiveBackUndoesIt) {
  PseudoTerminal terminal;
  const termios user = terminal.Modes();
  TerminalSession session(terminal.slave(), terminal.slave());
  session.SetModes(RawModes(user));
  const termios program = terminal.Modes();
  RecordSteps(session);
  session.GiveBack();
  terminal.TakeOutput();
  // A shell that had the terminal meanwhile left its own modes.
  termios shells = user;
  shells.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
  terminal.SetModes(shells);

  session.Retake();
  EXPECT_EQ(terminal.TakeOutput(), Applies());
  EXPECT_TRUE(SameModes(terminal.Modes(), program));

  // Back to the modes the user had when the session started, not the shell's.
  session.GiveBack();
  EXPECT_EQ(terminal.TakeOutput(), UndosInReverse());
  EXPECT_TRUE(SameModes(terminal.Modes(), user));
}

TEST(TerminalSession, TheDestructorGivesBack) {
  PseudoTerminal terminal;
  const termios user = terminal.Modes();
  {
    TerminalSession session(terminal.slave(), terminal.slave());
    session.SetModes(RawModes(user));
    RecordSteps(session);
    EXPECT_EQ(terminal.TakeOutput(), Applies());
  }
  EXPECT_EQ(terminal.TakeOutput(), UndosInReverse());
  EXPECT_TRUE(SameModes(terminal.Modes(), user));
}

TEST(TerminalSession, WithoutAnOutputOnlyTheModesAreGivenBack) {
  PseudoTerminal terminal;
  const termios user = terminal.Modes();
  TerminalSession session(terminal.slave(), -1);
  session.SetModes(RawModes(user));
  RecordSteps(session);
  session.GiveBack();
  EXPECT_EQ(terminal.TakeOutput(), "");
  EXPECT_TRUE(SameModes(terminal.Modes(), user));
}

TEST(TerminalSession, StepsBeyondWhatASessionHoldsAreRefused) {
  PseudoTerminal terminal;
  TerminalSession session(terminal.slave(), terminal.slave());
  const std::string longest(TerminalSession::kMaxBytes, 'x');
  EXPECT_THROW(session.Record(longest + "x", ""), std::length_error);
  EXPECT_THROW(session.Record("", longest + "x"), std::length_error);
  for (std::size_t i = 0; i < TerminalSession::kMaxSteps; ++i) session.Record(longest, longest);
  EXPECT_THROW(session.Record("", ""), std::length_error);
  EXPECT_EQ(terminal.TakeOutput().size(), TerminalSession::kMaxSteps * longest.size());
  session.GiveBack();
  EXPECT_EQ(terminal.TakeOutput().size(), TerminalSession::kMaxSteps * longest.size());
}

TEST(TerminalSession, ADescriptorThatIsNoTerminalIsRefused) {
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  ASSERT_GE(null, 0);
  EXPECT_THROW(TerminalSession session(null, null), HostUnavailable);
  close(null);
}

// How long a child may take for what should be at once; only a bound
// against a hang, not a measure of speed.
constexpr std::chrono::seconds kChildBound{10};

// The slave's output takes nothing more: its buffer is full (no one reads
// the master), or it is suspended as by flow control.
enum class Blocked { kFullBuffer, kSuspended };

void BlockOutput(const PseudoTerminal& terminal, Blocked how) {
  if (how == Blocked::kSuspended) {
    if (tcflow(terminal.slave(), TCOOFF) != 0) throw std::runtime_error("tcflow");
    return;
  }
  // A descriptor of its own, so that the session's keeps its flags.
  const int filler = open(terminal.slavePath().c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
  if (filler < 0) throw std::runtime_error("cannot open the slave again");
  // The terminal moves output on towards the master in the background, so
  // a buffer that refused a write may take more a moment later: it counts
  // as full once it has stayed unwritable for a while.
  constexpr int kStaysFullMs = 100;
  constexpr int kMostFillings = 100;
  const std::string chunk(1024, 'f');
  bool full = false;
  for (int filling = 0; filling < kMostFillings && !full; ++filling) {
    while (write(filler, chunk.data(), chunk.size()) > 0) {
    }
    pollfd writable{filler, POLLOUT, 0};
    full = errno == EAGAIN && poll(&writable, 1, kStaysFullMs) == 0 &&
           write(filler, chunk.data(), 1) < 0 && errno == EAGAIN;
  }
  close(filler);
  if (!full) throw std::runtime_error("the slave's output never filled up");
}

TEST(TerminalSession, GiveBackFromASignalNeverWaitsForABlockedTerminal) {
  struct Case {
    const char* name;
    Blocked blocked;
    bool nonBlockingBefore;  // the descriptor's own O_NONBLOCK, to be kept
  };
  const Case cases[] = {
      {"full buffer", Blocked::kFullBuffer, false},
      {"full buffer, non-blocking descriptor", Blocked::kFullBuffer, true},
      {"suspended output", Blocked::kSuspended, false},
      {"suspended output, non-blocking descriptor", Blocked::kSuspended, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal terminal;
    const termios user = terminal.Modes();
    const int flags = fcntl(terminal.slave(), F_GETFL);
    const int flagsBefore = c.nonBlockingBefore ? flags | O_NONBLOCK : flags & ~O_NONBLOCK;
    ASSERT_EQ(fcntl(terminal.slave(), F_SETFL, flagsBefore), 0);
    // In a child, so that a give-back that blocks hangs no test.
    ChildProcess child([&] {
      TerminalSession session(terminal.slave(), terminal.slave());
      session.SetModes(RawModes(session.userModes()));
      RecordSteps(session);
      BlockOutput(terminal, c.blocked);
      TerminalSession::GiveBackFromSignal();
      return 0;
    });
    const std::optional<int> end = child.WaitEnd(kChildBound);
    ASSERT_TRUE(end && WIFEXITED(*end) && WEXITSTATUS(*end) == 0) << DescribeEnd(end);
    // The child shares the descriptor's open file, and with it the flags.
    EXPECT_EQ(fcntl(terminal.slave(), F_GETFL), flagsBefore);
    EXPECT_TRUE(SameModes(terminal.Modes(), user));
    if (c.blocked == Blocked::kSuspended) {
      ASSERT_EQ(tcflow(terminal.slave(), TCOON), 0);
    } else {
      // What was pending is dropped, so that the undo gets through.
      const std::string output = terminal.TakeOutput();
      EXPECT_TRUE(output.ends_with(UndosInReverse())) << ::testing::PrintToString(output);
    }
    ASSERT_EQ(fcntl(terminal.slave(), F_SETFL, flags), 0);
  }
}

TEST(TerminalSession, AnEndingSignalDuringAGiveBackThatWaitsStillPutsTheModesBack) {
  if (!ChildProcess::CanTellBlockedWrites()) GTEST_SKIP() << "no /proc/<pid>/syscall here";
  PseudoTerminal terminal;
  const termios user = terminal.Modes();
  ChildProcess child([&] {
    signal(SIGTERM, SIG_DFL);
    SignalWatch watch;
    TerminalSession session(terminal.slave(), terminal.slave());
    session.SetModes(RawModes(session.userModes()));
    RecordSteps(session);
    BlockOutput(terminal, Blocked::kFullBuffer);
    // The normal give-back waits for the terminal to take its undo: the user
    // ends the program meanwhile.
    session.GiveBack();
    return 0;
  });
  bool blocked = false;
  testing::PollUntil(
      [&] { return child.WaitEnd({}) || (blocked = child.BlockedInAWrite(terminal.slave())); },
      "the blocked give-back", kChildBound, {});
  ASSERT_TRUE(blocked) << DescribeEnd(child.WaitEnd({}));
  child.Send(SIGTERM);
  const std::optional<int> end = child.WaitEnd(kChildBound);
  ASSERT_TRUE(end) << "the child never ended";
  EXPECT_TRUE(WIFSIGNALED(*end) && WTERMSIG(*end) == SIGTERM) << DescribeEnd(end);
  EXPECT_TRUE(SameModes(terminal.Modes(), user));
}

// What a crash goes on to: the handler that was there before the watch.
enum class Before { kDefault, kIgnored, kOwnHandler };

// The own handler ends the child with this status when the terminal had
// been given back before it ran, with kOwnHandlerTooEarly otherwise.
constexpr int kOwnHandlerAfterGiveBack = 42;
constexpr int kOwnHandlerTooEarly = 43;
int ownHandlerSlave = -1;
tcflag_t ownHandlerUserLocal = 0;

void OwnHandler(int) {
  termios modes{};
  const bool given =
      tcgetattr(ownHandlerSlave, &modes) == 0 && modes.c_lflag == ownHandlerUserLocal;
  _exit(given ? kOwnHandlerAfterGiveBack : kOwnHandlerTooEarly);
}

// How the child comes to its end once the session is set up.
void Raise(int signal) { raise(signal); }
void AwaitTheTestsSignal(int) {
  for (;;) pause();
}
void BreakAPipe(int) {
  int ends[2];
  if (pipe(ends) != 0) return;
  close(ends[0]);
  const char byte = 0;
  if (write(ends[1], &byte, 1) < 0) close(ends[1]);
}
void Abort(int) { std::abort(); }
// Volatile all through, so that the compiler keeps the faulting instruction;
// not checked by the sanitizers, which would end the child before the fault.
__attribute__((no_sanitize("address", "undefined"))) void TouchAddressZero(int) {
  volatile int* volatile address = nullptr;
  *address = 1;
}
__attribute__((no_sanitize("address", "undefined"))) void DivideByZero(int) {
  volatile int dividend = 1;
  volatile int divisor = 0;
  volatile int quotient = dividend / divisor;
  (void)quotient;
}

constexpr char kHeldRaw = 'r';
constexpr int kSurvived = 0;

TEST(TerminalSession, EveryEndingSignalAndCrashGivesTheTerminalBack) {
  struct Case {
    const char* name;
    int signal;
    void (*end)(int signal);
    bool sentByTheTest;
    Before before;
    int endingSignal;  // 0: the child exits with `exitStatus`
    int exitStatus;
  };
  const int rtmin3 = SIGRTMIN + 3;
  const Case cases[] = {
      // Ending signals end the process by themselves.
      {"SIGTERM raised", SIGTERM, Raise, false, Before::kDefault, SIGTERM, 0},
      {"SIGTERM sent", SIGTERM, AwaitTheTestsSignal, true, Before::kDefault, SIGTERM, 0},
      {"SIGUSR1 sent", SIGUSR1, AwaitTheTestsSignal, true, Before::kDefault, SIGUSR1, 0},
      {"SIGALRM raised", SIGALRM, Raise, false, Before::kDefault, SIGALRM, 0},
      {"SIGRTMIN+3 sent", rtmin3, AwaitTheTestsSignal, true, Before::kDefault, rtmin3, 0},
      {"SIGHUP sent", SIGHUP, AwaitTheTestsSignal, true, Before::kDefault, SIGHUP, 0},
      {"SIGQUIT raised", SIGQUIT, Raise, false, Before::kDefault, SIGQUIT, 0},
      {"SIGXFSZ raised", SIGXFSZ, Raise, false, Before::kDefault, SIGXFSZ, 0},
      {"a broken pipe", SIGPIPE, BreakAPipe, false, Before::kDefault, SIGPIPE, 0},
      // Ignored at the start: still ignored, the session ends normally.
      {"SIGTERM ignored", SIGTERM, Raise, false, Before::kIgnored, 0, kSurvived},
      {"SIGHUP ignored", SIGHUP, Raise, false, Before::kIgnored, 0, kSurvived},
      {"SIGUSR2 ignored", SIGUSR2, Raise, false, Before::kIgnored, 0, kSurvived},
      // Crashes go on to the handler before, here the default action.
      {"SIGSEGV raised", SIGSEGV, Raise, false, Before::kDefault, SIGSEGV, 0},
      {"a store to address 0", SIGSEGV, TouchAddressZero, false, Before::kDefault, SIGSEGV, 0},
      {"SIGFPE raised", SIGFPE, Raise, false, Before::kDefault, SIGFPE, 0},
      {"a division by zero", SIGFPE, DivideByZero, false, Before::kDefault, SIGFPE, 0},
      {"SIGBUS sent", SIGBUS, AwaitTheTestsSignal, true, Before::kDefault, SIGBUS, 0},
      {"abort", SIGABRT, Abort, false, Before::kDefault, SIGABRT, 0},
      // ... or a handler of the program's own.
      {"SIGSEGV raised, own handler", SIGSEGV, Raise, false, Before::kOwnHandler, 0,
       kOwnHandlerAfterGiveBack},
      {"a store to address 0, own handler", SIGSEGV, TouchAddressZero, false, Before::kOwnHandler,
       0, kOwnHandlerAfterGiveBack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal terminal;
    const termios user = terminal.Modes();
    ReportPipe report;
    ChildProcess child([&] {
      // No core files from the crashes.
      prctl(PR_SET_DUMPABLE, 0);
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      // The test runner may have started with signals ignored or blocked.
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      switch (c.before) {
        case Before::kDefault: signal(c.signal, SIG_DFL); break;
        case Before::kIgnored: signal(c.signal, SIG_IGN); break;
        case Before::kOwnHandler:
          ownHandlerSlave = terminal.slave();
          ownHandlerUserLocal = user.c_lflag;
          signal(c.signal, OwnHandler);
          break;
      }
      SignalWatch watch;
      TerminalSession session(terminal.slave(), terminal.slave());
      session.SetModes(RawModes(session.userModes()));
      RecordSteps(session);
      termios held{};
      tcgetattr(terminal.slave(), &held);
      report.Send(SameModes(held, RawModes(user)) ? kHeldRaw : '?');
      c.end(c.signal);
      return kSurvived;
    });
    ASSERT_EQ(report.Receive(10'000), kHeldRaw) << DescribeEnd(child.WaitEnd({}));
    if (c.sentByTheTest) child.Send(c.signal);
    const std::optional<int> end = child.WaitEnd(kChildBound);
    ASSERT_TRUE(end) << "the child never ended";
    if (c.endingSignal != 0) {
      EXPECT_TRUE(WIFSIGNALED(*end) && WTERMSIG(*end) == c.endingSignal) << DescribeEnd(end);
    } else {
      EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == c.exitStatus) << DescribeEnd(end);
    }
    EXPECT_TRUE(SameModes(terminal.Modes(), user));
    EXPECT_EQ(terminal.TakeOutput(), Applies() + UndosInReverse());
  }
}

TEST(TerminalSession, TheKeyWaitGivesBackForAStopAndRetakesAfterTheContinue) {
  struct Case {
    const char* name;
    bool stopped;  // else a continue alone, as a shell may send one
  };
  const Case cases[] = {{"stop, then continue", true}, {"continue alone", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal terminal;
    const termios user = terminal.Modes();
    ReportPipe report;
    ChildProcess child([&] {
      // A process group of its own, whose parent (the test) is in another
      // group of the same session: it is not orphaned, so the kernel really
      // stops it, whatever group the test runs in.
      if (setpgid(0, 0) != 0) return 2;
      signal(SIGTSTP, SIG_DFL);
      signal(SIGCONT, SIG_DFL);
      SignalWatch watch;
      TerminalSession session(terminal.slave(), terminal.slave());
      session.SetModes(RawModes(session.userModes()));
      RecordSteps(session);
      TerminalKeys keys(terminal.slave(), KeyDecoderSetup{});
      KeyWait wait(keys, &watch, &session);
      report.Send(kHeldRaw);
      for (int i = 0; i < 200; ++i) {
        if (!wait.Wait(50).continued) continue;
        termios held{};
        tcgetattr(terminal.slave(), &held);
        report.Send(SameModes(held, RawModes(user)) ? kHeldRaw : '?');
        return 0;
      }
      return 1;  // no continue came
    });
    ASSERT_EQ(report.Receive(10'000), kHeldRaw) << DescribeEnd(child.WaitEnd({}));
    EXPECT_EQ(terminal.TakeOutput(), Applies());
    if (c.stopped) {
      child.Send(SIGTSTP);
      ASSERT_TRUE(child.WaitStopped(kChildBound)) << DescribeEnd(child.WaitEnd({}));
      EXPECT_TRUE(SameModes(terminal.Modes(), user));
      EXPECT_EQ(terminal.TakeOutput(), UndosInReverse());
    }
    // What a shell that had the terminal meanwhile leaves.
    termios shells = user;
    shells.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    terminal.SetModes(shells);
    child.Send(SIGCONT);
    EXPECT_EQ(report.Receive(10'000), kHeldRaw) << "the program's modes again";
    const std::optional<int> end = child.WaitEnd(kChildBound);
    EXPECT_TRUE(end && WIFEXITED(*end) && WEXITSTATUS(*end) == 0) << DescribeEnd(end);
    // Made again at the continue, undone at the end.
    EXPECT_EQ(terminal.TakeOutput(), Applies() + UndosInReverse());
    EXPECT_TRUE(SameModes(terminal.Modes(), user));
  }
}

}  // namespace
}  // namespace partseek::host
