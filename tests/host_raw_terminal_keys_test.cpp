// Keys from a terminal in raw mode, on a pseudo-terminal of the test's own:
// the modes set and given back, bytes and escape sequences decoded, a lone
// Escape told by the pause after it, SIGINT as Ctrl+C, raw mode set again
// after a continue, and SIGPIPE ignored only while the modes are changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.hpp"
#include "host/raw_terminal_keys.hpp"

namespace partseek::host {
namespace {

// Both ends of a pseudo-terminal: the test types on the master, the keys
// are read from the slave.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) throw std::runtime_error("cannot open the pseudo-terminal's slave");
  }
  ~PseudoTerminal() {
    close(slave_);
    close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int slave() const { return slave_; }
  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  termios Modes() const {
    termios modes{};
    if (tcgetattr(slave_, &modes) != 0) throw std::runtime_error("tcgetattr");
    return modes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc);
}

bool IsRaw(const termios& modes) {
  return (modes.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) == 0 &&
         (modes.c_iflag & (ICRNL | IXON)) == 0 && modes.c_cc[VMIN] == 1 &&
         (modes.c_oflag & OPOST) != 0;
}

void (*PipeHandler())(int) {
  struct sigaction current {};
  sigaction(SIGPIPE, nullptr, &current);
  return current.sa_handler;
}

Key Char(char c) { return CharacterKey(static_cast<std::uint8_t>(c)); }

TEST(RawTerminalKeys, SetsRawModeAndGivesTheModesBack) {
  PseudoTerminal terminal;
  const termios before = terminal.Modes();
  ASSERT_FALSE(IsRaw(before));
  signal(SIGPIPE, SIG_DFL);
  {
    RawTerminalKeys keys(terminal.slave());
    EXPECT_TRUE(IsRaw(terminal.Modes()));
    EXPECT_EQ(PipeHandler(), SIG_IGN);
    keys.Close();
    EXPECT_TRUE(SameModes(terminal.Modes(), before));
    EXPECT_EQ(PipeHandler(), SIG_DFL);
    // Given back once; what was set meanwhile stays.
    termios changed = before;
    changed.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ASSERT_EQ(tcsetattr(terminal.slave(), TCSANOW, &changed), 0);
  }
  EXPECT_EQ(terminal.Modes().c_lflag & ECHO, 0u);
}

TEST(RawTerminalKeys, TheDestructorGivesTheModesBack) {
  PseudoTerminal terminal;
  const termios before = terminal.Modes();
  { RawTerminalKeys keys(terminal.slave()); }
  EXPECT_TRUE(SameModes(terminal.Modes(), before));
}

TEST(RawTerminalKeys, DecodesBytesAndSequences) {
  struct Case {
    std::string_view typed;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"\r", {Key::kEnter}},
      {"\n", {Key::kCtrlJ}},
      {"\x7f", {Key::kBackspace}},
      {"\x03", {ControlKey('C')}},
      {"\x13\x11\x1a", {ControlKey('S'), ControlKey('Q'), ControlKey('Z')}},
      {"47", {Char('4'), Char('7')}},
      {"\x1b[A\x1bOD", {Key::kUp, Key::kLeft}},
      {"\x1b[1~\x1b[F", {Key::kHome, Key::kEnd}},
      {"\x1b[1;5D\x1b[3~", {Key::kCtrlLeft, Key::kDelete}},
      {"\xce\xa9", {CharacterKey(234)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.typed));
    PseudoTerminal terminal;
    RawTerminalKeys keys(terminal.slave());
    terminal.Type(c.typed);
    std::vector<Key> got;
    for (std::size_t i = 0; i < c.keys.size(); ++i) got.push_back(keys.WaitKey());
    EXPECT_EQ(got, c.keys);
    EXPECT_EQ(keys.PeekKey(), std::nullopt);
  }
}

TEST(RawTerminalKeys, ALoneEscapeIsTheEscapeKey) {
  PseudoTerminal terminal;
  RawTerminalKeys keys(terminal.slave());
  terminal.Type("\x1b");
  EXPECT_EQ(keys.WaitKey(), Key::kEscape);
  terminal.Type("x");
  EXPECT_EQ(keys.WaitKey(), Char('x'));
}

TEST(RawTerminalKeys, PeekKeepsTheKeyAndNeverWaits) {
  PseudoTerminal terminal;
  RawTerminalKeys keys(terminal.slave());
  EXPECT_EQ(keys.PeekKey(), std::nullopt);
  terminal.Type("5");
  EXPECT_EQ(keys.WaitKey(), Char('5'));
  terminal.Type("6");
  // The byte is on its way through the terminal for a moment.
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!keys.PeekKey() && std::chrono::steady_clock::now() < bound) {
  }
  EXPECT_EQ(keys.PeekKey(), Char('6'));
  EXPECT_EQ(keys.WaitKey(), Char('6'));
}

TEST(RawTerminalKeys, InterruptFromOutsideIsCtrlC) {
  PseudoTerminal terminal;
  signal(SIGINT, SIG_DFL);
  RawTerminalKeys keys(terminal.slave());
  raise(SIGINT);
  EXPECT_EQ(keys.WaitKey(), ControlKey('C'));
}

TEST(RawTerminalKeys, AContinueSetsRawModeAgain) {
  PseudoTerminal terminal;
  const termios before = terminal.Modes();
  signal(SIGCONT, SIG_DFL);
  RawTerminalKeys keys(terminal.slave());
  // What a shell does to the terminal while the program is stopped.
  ASSERT_EQ(tcsetattr(terminal.slave(), TCSANOW, &before), 0);
  raise(SIGCONT);
  EXPECT_EQ(keys.PeekKey(), std::nullopt);
  EXPECT_TRUE(IsRaw(terminal.Modes()));
}

TEST(RawTerminalKeys, ADescriptorThatIsNoTerminalIsRefused) {
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(null, 0);
  EXPECT_THROW(RawTerminalKeys keys(null), HostUnavailable);
  close(null);
}

}  // namespace
}  // namespace partseek::host
