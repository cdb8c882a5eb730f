// The terminal host on a pseudo-terminal of the test's own, in a child
// process whose standard input, output and error are the slave (its
// controlling terminal), under TERM=xterm-256color at 80 x 25. Whether the
// host closes, is stopped, is ended by SIGTERM while it waits for a key, or
// is ended while its output is blocked, the terminal is given back: the
// slave's modes exactly as before, and after the last cell drawn the cursor
// shown in the user's shape, the attributes reset, keypad transmit off and
// no alternate screen left on. A continue takes the terminal again and
// paints the screen anew; keys typed and SIGINT reach the program.
//
// The expected sequences are xterm-256color's, as `infocmp -1 -x
// xterm-256color` gives them.
#include "host/host.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"
#include "console/text_screen.hpp"
#include "tests/child_process.hpp"
#include "tests/poll_and_read.hpp"
#include "tests/pseudo_terminal.hpp"

namespace partseek::host {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kCnorm = "\x1b[?12l\x1b[?25h";
constexpr std::string_view kCivis = "\x1b[?25l";
constexpr std::string_view kSgr0 = "\x1b(B\x1b[m";
constexpr std::string_view kOp = "\x1b[39;49m";
constexpr std::string_view kSmkx = "\x1b[?1h\x1b=";
constexpr std::string_view kRmkx = "\x1b[?1l\x1b>";
constexpr std::string_view kSmcup = "\x1b[?1049h\x1b[22;0;0t";
constexpr std::string_view kRmcup = "\x1b[?1049l\x1b[23;0;0t";
// Ss with 0: the cursor shape the user's terminal has by its own settings.
constexpr std::string_view kUsersShape = "\x1b[0 q";

constexpr std::string_view kTitle = "Resistor and capacitor values";

// Bounds against a hang only.
constexpr milliseconds kRunBound{20'000};

// One escape sequence, control byte or character of the output, and
// whether it draws on the screen (a character shown, cells erased).
struct Piece {
  std::string_view bytes;
  std::size_t at;
  bool draws;
};

// Where the escape sequence at `start` ends. A sequence cut short (the
// output dropped in the middle of one) ends before the byte that cannot
// continue it, as a terminal's parser takes it: an Escape there starts the
// next sequence.
std::size_t SequenceEnd(std::string_view output, std::size_t start) {
  std::size_t i = start + 1;
  if (i >= output.size()) return i;
  const char kind = output[i++];
  if (kind == '[') {
    while (i < output.size() && output[i] >= 0x20 && output[i] <= 0x3f) ++i;
    const bool final = i < output.size() && output[i] >= 0x40 && output[i] <= 0x7e;
    return final ? i + 1 : i;
  }
  if (kind == ']') {
    for (; i < output.size(); ++i) {
      if (output[i] == '\a') return i + 1;
      if (output[i] == '\x1b') return std::min(i + 2, output.size());
    }
    return i;
  }
  if (kind == '(' || kind == ')' || kind == '*' || kind == '+') {
    return i < output.size() && output[i] != '\x1b' ? i + 1 : i;
  }
  return i;
}

std::vector<Piece> Pieces(std::string_view output) {
  // Final bytes of the sequences that change cells: insert, erase in the
  // display or the line, erase characters, repeat, insert and delete lines
  // or characters, scroll.
  constexpr std::string_view kDrawingFinals = "@JKXbLMPST";
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < output.size();) {
    const auto byte = static_cast<unsigned char>(output[i]);
    std::size_t end = i + 1;
    bool draws = byte >= 0x20 && byte != 0x7f;
    if (byte == 0x1b) {
      end = SequenceEnd(output, i);
      draws = end - i >= 3 && output[i + 1] == '[' &&
              kDrawingFinals.find(output[end - 1]) != std::string_view::npos;
    }
    pieces.push_back({output.substr(i, end - i), i, draws});
    i = end;
  }
  return pieces;
}

// The terminal as the user had it, from what the host wrote: everything the
// host set is undone after the last cell it drew. Keypad transmit is set
// only when the keys come from the terminal.
void ExpectGivenBack(std::string_view output, bool keypadSet = true) {
  SCOPED_TRACE("the output: " + ::testing::PrintToString(std::string(output)));
  const std::vector<Piece> pieces = Pieces(output);
  std::size_t drawnEnd = 0;
  for (const Piece& piece : pieces) {
    if (piece.draws) drawnEnd = piece.at + piece.bytes.size();
  }
  constexpr std::size_t npos = std::string_view::npos;
  auto after = [&](std::string_view sequence) {
    const std::size_t at = output.rfind(sequence);
    return at != npos && at >= drawnEnd;
  };
  auto lastBefore = [&](std::string_view last, std::string_view other) {
    return output.rfind(other) == npos || output.rfind(other) < output.rfind(last);
  };
  EXPECT_TRUE(after(kCnorm)) << "the cursor is shown after the last drawing";
  EXPECT_TRUE(lastBefore(kCnorm, kCivis)) << "and hidden no more";
  if (keypadSet) {
    EXPECT_TRUE(after(kRmkx)) << "keypad transmit is off after the last drawing";
    EXPECT_TRUE(lastBefore(kRmkx, kSmkx)) << "and on no more";
  } else {
    EXPECT_EQ(output.find(kSmkx), npos) << "keypad transmit was never set";
  }
  EXPECT_TRUE(after(kSgr0)) << "the attributes are reset after the last drawing";
  const Piece* lastShape = nullptr;
  for (const Piece& piece : pieces) {
    const std::string_view bytes = piece.bytes;
    const bool control = bytes.starts_with("\x1b[");
    if (control && bytes.ends_with(" q")) lastShape = &piece;
    if (control && bytes.ends_with("m") && piece.at > output.rfind(kSgr0)) {
      EXPECT_TRUE(bytes == kOp || bytes == "\x1b[m" || bytes == "\x1b[0m")
          << "attributes set after the reset: " << ::testing::PrintToString(std::string(bytes));
    }
  }
  EXPECT_TRUE(lastShape != nullptr && lastShape->bytes == kUsersShape && lastShape->at >= drawnEnd)
      << "the user's cursor shape is the last one sent, after the last drawing";
  EXPECT_TRUE(lastBefore(kRmcup, kSmcup)) << "no alternate screen is left on";
}

// The host's run in the child: `use` between the start and Close, after the
// title is written in colour. Standard input is the terminal too, or
// `keysFrom` when that is given (redirected input).
int RunHost(const PseudoTerminal& terminal, const std::function<void(Host&, TextScreen&)>& use,
            int keysFrom = -1) {
  try {
    close(terminal.master());
    if (setsid() < 0) return 10;
    const int tty = open(terminal.slavePath().c_str(), O_RDWR);
    if (tty < 0 || ioctl(tty, TIOCSCTTY, 0) != 0) return 11;
    for (int fd = 0; fd <= 2; ++fd) {
      if (dup2(tty, fd) != fd) return 12;
    }
    if (keysFrom >= 0 && dup2(keysFrom, STDIN_FILENO) != STDIN_FILENO) return 13;
    if (tty > 2) close(tty);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    // The test runner may have started with signals ignored or blocked.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    prctl(PR_SET_DUMPABLE, 0);  // no core file from SIGQUIT
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    TextScreen screen;
    screen.SetColors(14, 1);
    screen.MoveCursor(3, 20);
    screen.PrintText(kTitle, false);
    const std::unique_ptr<Host> host = OpenHost(screen);
    use(*host, screen);
    host->Close();
    return 0;
  } catch (const std::exception& failure) {
    const std::string line = std::string("the child failed: ") + failure.what() + "\n";
    if (write(STDERR_FILENO, line.data(), line.size()) < 0) return ChildProcess::kThrew;
    return ChildProcess::kThrew;
  }
}

// Reads the master into `output`, so that the host's output never blocks,
// until `text` comes at `from` or later, the child ends or the bound
// passes; whether the text came.
bool ReadUntil(const PseudoTerminal& terminal, ChildProcess& child, std::string& output,
               std::string_view text, std::size_t from = 0) {
  bool came = false;
  // Each read waits up to 20 ms by itself, so the polling does not.
  testing::PollUntil(
      [&] {
        came = output.find(text, from) != std::string::npos;
        if (came || child.WaitEnd(milliseconds(0))) return true;
        terminal.ReadSome(output, 20);
        return false;
      },
      text, kRunBound, milliseconds(0));
  return came;
}

// Reads the master into `output` until the child ends, and then what is
// left; how it ended, nothing when it outlives the bound.
std::optional<int> ReadToTheEnd(const PseudoTerminal& terminal, ChildProcess& child,
                                std::string& output) {
  // Each read waits up to 20 ms by itself, so the polling does not.
  testing::PollUntil(
      [&] {
        if (child.WaitEnd(milliseconds(0))) return true;
        terminal.ReadSome(output, 20);
        return false;
      },
      "the child's end", kRunBound, milliseconds(0));
  const std::optional<int> ended = child.WaitEnd(milliseconds(0));
  if (ended) output += terminal.TakeOutput();
  return ended;
}

// A terminal of 80 x 25 and its modes before the host starts.
class CursesHostTest : public ::testing::Test {
 protected:
  CursesHostTest() { terminal.SetSize(kRows, kColumns); }

  bool ReadUntilTheTitle(ChildProcess& child, std::string& output, std::size_t from = 0) {
    return ReadUntil(terminal, child, output, kTitle, from);
  }
  std::optional<int> ReadToTheEnd(ChildProcess& child, std::string& output) {
    return partseek::host::ReadToTheEnd(terminal, child, output);
  }

  PseudoTerminal terminal;
  const termios user = terminal.Modes();
};

bool HeldRaw(const termios& modes) { return (modes.c_lflag & (ICANON | ECHO)) == 0; }

TEST_F(CursesHostTest, CloseGivesTheTerminalBack) {
  ChildProcess child([&] {
    return RunHost(terminal, [](Host& host, TextScreen& screen) {
      screen.SetCursorVisible(true);
      screen.SetCursorShape(CursorShape::kBlock);
      host.PauseBriefly();
    });
  });
  std::string output;
  const std::optional<int> end = ReadToTheEnd(child, output);
  ASSERT_TRUE(end && WIFEXITED(*end) && WEXITSTATUS(*end) == 0) << DescribeEnd(end) << "\n"
                                                                << ::testing::PrintToString(output);
  EXPECT_TRUE(SameModes(terminal.Modes(), user));
  const std::size_t title = output.find(kTitle);
  ASSERT_NE(title, std::string::npos) << ::testing::PrintToString(output);
  // The host draws on the normal screen: any switch to the alternate one
  // is undone before the drawing.
  const std::string_view before = std::string_view(output).substr(0, title);
  EXPECT_TRUE(before.rfind(kSmcup) == std::string::npos ||
              before.rfind(kSmcup) < before.rfind(kRmcup));
  EXPECT_NE(output.find("\x1b[1 q"), std::string::npos) << "the block cursor was shown";
  ExpectGivenBack(output);
}

TEST_F(CursesHostTest, SigtermWhileWaitingForAKeyGivesTheTerminalBack) {
  ChildProcess child([&] {
    return RunHost(terminal, [](Host& host, TextScreen&) {
      host.WaitKey();
      _exit(3);  // no key is typed
    });
  });
  std::string output;
  ASSERT_TRUE(ReadUntilTheTitle(child, output))
      << DescribeEnd(child.WaitEnd(milliseconds(0))) << "\n"
      << ::testing::PrintToString(output);
  EXPECT_TRUE(HeldRaw(terminal.Modes())) << "the host has the terminal in its own modes";
  child.Send(SIGTERM);
  const std::optional<int> end = ReadToTheEnd(child, output);
  EXPECT_TRUE(end && WIFSIGNALED(*end) && WTERMSIG(*end) == SIGTERM) << DescribeEnd(end);
  EXPECT_TRUE(SameModes(terminal.Modes(), user));
  ExpectGivenBack(output);
}

// The child leads a session of its own, so its process group is orphaned:
// the kernel leaves it running at a terminal stop, as it would any program
// there (no job-control shell could continue it). The host still gives the
// terminal back for the stop and takes it again when the program goes on.
// A real stop, under a job-control shell, is the end-to-end tests' part.
TEST_F(CursesHostTest, AStopRequestGivesTheTerminalBackAndTakesItAgain) {
  ChildProcess child([&] {
    signal(SIGTSTP, SIG_DFL);
    signal(SIGCONT, SIG_DFL);
    return RunHost(terminal, [](Host& host, TextScreen&) {
      host.WaitKey();
      _exit(3);  // no key is typed
    });
  });
  std::string output;
  ASSERT_TRUE(ReadUntilTheTitle(child, output))
      << DescribeEnd(child.WaitEnd(milliseconds(0))) << "\n"
      << ::testing::PrintToString(output);
  const std::size_t stopped = output.size();
  child.Send(SIGTSTP);
  ASSERT_TRUE(ReadUntilTheTitle(child, output, stopped))
      << "the screen is painted again\n"
      << ::testing::PrintToString(output.substr(stopped));
  {
    SCOPED_TRACE("the stop");
    const std::string stop = output.substr(stopped);
    const std::size_t given = stop.find(kRmkx);
    ASSERT_NE(given, std::string::npos) << "keypad transmit is switched off for the stop";
    EXPECT_NE(stop.find(kCnorm), std::string::npos) << "the cursor is shown for the stop";
    EXPECT_NE(stop.find(kSmkx, given), std::string::npos) << "and keypad transmit is on again";
  }
  EXPECT_TRUE(HeldRaw(terminal.Modes()));
  EXPECT_FALSE(child.WaitStopped(milliseconds(0)));

  child.Send(SIGTERM);
  const std::optional<int> end = ReadToTheEnd(child, output);
  EXPECT_TRUE(end && WIFSIGNALED(*end) && WTERMSIG(*end) == SIGTERM) << DescribeEnd(end);
  EXPECT_TRUE(SameModes(terminal.Modes(), user));
  ExpectGivenBack(output);
}

TEST_F(CursesHostTest, KeysTypedAndSigintReachTheProgram) {
  ReportPipe report;
  ChildProcess child([&] {
    return RunHost(terminal, [&](Host& host, TextScreen&) {
      // What xterm sends in keypad transmit mode: kcuu1 and kent.
      const Key typed[] = {CharacterKey('x'), Key::kUp, Key::kEnter, Key::kEnter};
      for (int i = 0; i < 4; ++i) {
        if (host.WaitKey() != typed[i]) _exit(20 + i);
      }
      report.Send('k');
      if (host.WaitKey() != ControlKey('C')) _exit(30);
    });
  });
  std::string output;
  ASSERT_TRUE(ReadUntilTheTitle(child, output))
      << DescribeEnd(child.WaitEnd(milliseconds(0))) << "\n"
      << ::testing::PrintToString(output);
  terminal.Type("x\x1bOA\x1bOM\r");
  // Once the keys are taken, Ctrl+C sent from outside. Meanwhile the host
  // writes only a few bytes, which the terminal holds.
  const bool taken = report.Receive(10'000) == 'k';
  if (taken) child.Send(SIGINT);
  const std::optional<int> end = ReadToTheEnd(child, output);
  EXPECT_TRUE(taken);
  EXPECT_TRUE(end && WIFEXITED(*end) && WEXITSTATUS(*end) == 0) << DescribeEnd(end) << "\n"
                                                                << ::testing::PrintToString(output);
  EXPECT_TRUE(SameModes(terminal.Modes(), user));
  ExpectGivenBack(output);
}

TEST_F(CursesHostTest, WithKeysFromAPipeTheTerminalKeepsItsSignalKeys) {
  struct Case {
    const char* name;
    std::string_view typed;  // on the terminal's keyboard
    int endingSignal;        // 0: the program took Ctrl+C as its key and closed
  };
  const Case cases[] = {
      {"Ctrl+C counts as Ctrl+C typed", "\x03", 0},
      {"Ctrl+\\ ends the program", "\x1c", SIGQUIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal terminal;
    terminal.SetSize(kRows, kColumns);
    const termios user = terminal.Modes();
    int keys[2];
    ASSERT_EQ(pipe2(keys, O_CLOEXEC), 0);
    ChildProcess child([&] {
      return RunHost(
          terminal,
          [](Host& host, TextScreen&) {
            if (host.WaitKey() != ControlKey('C')) _exit(3);
          },
          keys[0]);
    });
    std::string output;
    const bool drawn = ReadUntil(terminal, child, output, kTitle);
    terminal.Type(c.typed);
    const std::optional<int> ended = partseek::host::ReadToTheEnd(terminal, child, output);
    close(keys[0]);
    close(keys[1]);
    ASSERT_TRUE(drawn) << ::testing::PrintToString(output);
    if (c.endingSignal == 0) {
      EXPECT_TRUE(ended && WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << DescribeEnd(ended);
    } else {
      EXPECT_TRUE(ended && WIFSIGNALED(*ended) && WTERMSIG(*ended) == c.endingSignal)
          << DescribeEnd(ended);
    }
    EXPECT_TRUE(SameModes(terminal.Modes(), user));
    ExpectGivenBack(output, false);
  }
}

TEST_F(CursesHostTest, OnATerminalTooSmallKeysWaitButCtrlCBreaksOffAtOnce) {
  ReportPipe report;
  ChildProcess child([&] {
    return RunHost(terminal, [&](Host& host, TextScreen&) {
      for (int i = 0; i < 2; ++i) report.Send(static_cast<char>(host.WaitKey()));
    });
  });
  std::string output;
  ASSERT_TRUE(ReadUntilTheTitle(child, output))
      << DescribeEnd(child.WaitEnd(milliseconds(0))) << "\n"
      << ::testing::PrintToString(output);
  terminal.SetSize(20, 60);
  ASSERT_TRUE(
      ReadUntil(terminal, child, output, "Make the terminal at least 80 x 25 (now 60 x 20)"))
      << ::testing::PrintToString(output);
  terminal.Type("ab");
  // Not a proof that they are kept, only that they do not come meanwhile.
  EXPECT_EQ(report.Receive(200), std::nullopt) << "a key taken on a terminal too small";
  terminal.Type("\x03");
  EXPECT_EQ(report.Receive(10'000), static_cast<char>(ControlKey('C')));

  const std::size_t resized = output.size();
  terminal.SetSize(kRows, kColumns);
  ASSERT_TRUE(ReadUntilTheTitle(child, output, resized)) << "the model is drawn again";
  // The keys before Ctrl+C went with the break-off.
  terminal.Type("z");
  EXPECT_EQ(report.Receive(10'000), 'z');
  const std::optional<int> ended = ReadToTheEnd(child, output);
  EXPECT_TRUE(ended && WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << DescribeEnd(ended);
  EXPECT_TRUE(SameModes(terminal.Modes(), user));
  ExpectGivenBack(output);
}

TEST_F(CursesHostTest, SigtermEndsAHostWhoseOutputIsBlocked) {
  if (!ChildProcess::CanTellBlockedWrites()) GTEST_SKIP() << "no /proc/<pid>/syscall here";
  // Full screens, each different from the last, until the output blocks.
  ChildProcess child([&] {
    return RunHost(terminal, [](Host& host, TextScreen& screen) {
      for (int round = 0; round < 1000; ++round) {
        for (int row = 1; row <= kScrollBottom; ++row) {
          for (int column = 1; column <= kColumns; ++column) {
            screen.MoveCursor(row, column);
            screen.SetColors((row + column + round) % 16, (row + round) % 8);
            screen.PrintText(std::string(1, static_cast<char>('A' + (column + round) % 26)), false);
          }
        }
        host.PauseBriefly();
      }
      _exit(3);  // the output never blocked
    });
  });
  // The test never reads the master.
  bool blocked = false;
  testing::PollUntil(
      [&] {
        return child.WaitEnd(milliseconds(0)) || (blocked = child.BlockedInAWrite(STDOUT_FILENO));
      },
      "the blocked output", kRunBound, milliseconds(10));
  ASSERT_TRUE(blocked) << DescribeEnd(child.WaitEnd(milliseconds(0)));

  child.Send(SIGTERM);
  // The goal is one second; the bound of a few seconds only keeps a failing
  // test from hanging.
  const std::optional<int> ended = child.WaitEnd(milliseconds(5'000));
  ASSERT_TRUE(ended) << "a host blocked in its output outlives SIGTERM";
  EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGTERM) << DescribeEnd(ended);
  EXPECT_TRUE(SameModes(terminal.Modes(), user));
  // What was pending is dropped so that the undo gets through.
  std::string output;
  while (terminal.ReadSome(output, 100)) {
  }
  output += terminal.TakeOutput();
  ExpectGivenBack(output);
}

}  // namespace
}  // namespace partseek::host
