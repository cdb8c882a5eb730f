// Keys typed on a pseudo-terminal of the test's own, taken through the key
// wait as the hosts take them: bytes and a sequence, a lone Escape only once
// its short gap has passed, a sequence whose bytes come slowly still its
// key, SIGINT as Ctrl+C after the keys read, DropUntil, Clear dropping both
// what was read and what the terminal still holds, and a terminal that is
// gone ending the program by SIGHUP. How bytes become keys is the decoder's
// own tests'.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <string_view>
#include <vector>

#include "host/input_wait.hpp"
#include "host/key_decoder.hpp"
#include "host/key_wait.hpp"
#include "host/signal_watch.hpp"
#include "host/terminal_keys.hpp"
#include "tests/child_process.hpp"
#include "tests/pseudo_terminal.hpp"

namespace partseek::host {
namespace {

using Keys = std::vector<Key>;
using std::chrono::milliseconds;

Key Char(char c) { return CharacterKey(static_cast<std::uint8_t>(c)); }

// A bound against a hang only: typed keys are there at once.
constexpr milliseconds kBound{10'000};

// The slave in a full-screen program's modes, keys from it through the key
// wait, no signals watched.
class TerminalKeysTest : public ::testing::Test {
 protected:
  TerminalKeysTest() { terminal.SetModes(RawModes(terminal.Modes())); }

  // Waits as the hosts do, for at most `bound`, until `count` keys are
  // taken.
  Keys TakeKeys(std::size_t count, KeyWait& by, milliseconds bound = kBound) {
    const Clock::time_point end = Clock::now() + bound;
    Keys taken;
    while (taken.size() < count) {
      if (const std::optional<Key> key = keys.Take()) {
        taken.push_back(*key);
        continue;
      }
      const int left = MillisecondsUntil(end);
      if (left == 0) break;
      const int limit = keys.WaitLimitMs();
      by.Wait(limit < 0 ? left : std::min(limit, left));
    }
    return taken;
  }
  Keys TakeKeys(std::size_t count) { return TakeKeys(count, wait); }

  // Waits as the hosts do for `time`, taking no key.
  void WaitFor(milliseconds time) {
    const Clock::time_point end = Clock::now() + time;
    for (int left = MillisecondsUntil(end); left > 0; left = MillisecondsUntil(end)) {
      const int limit = keys.WaitLimitMs();
      wait.Wait(limit < 0 ? left : std::min(limit, left));
    }
  }

  // Until the bytes typed have reached the slave, so that one read takes
  // them all.
  void AwaitTheTypedBytes() const {
    pollfd typed{terminal.slave(), POLLIN, 0};
    ASSERT_EQ(poll(&typed, 1, static_cast<int>(kBound.count())), 1);
  }

  bool SlaveHoldsInput() const {
    pollfd typed{terminal.slave(), POLLIN, 0};
    return poll(&typed, 1, 0) == 1;
  }

  PseudoTerminal terminal;
  TerminalKeys keys{terminal.slave(), KeyDecoderSetup{}};
  KeyWait wait{keys, nullptr, nullptr};
};

TEST_F(TerminalKeysTest, BytesAndAnArrowBecomeKeys) {
  terminal.Type("ab\r\x1b[A7");
  EXPECT_EQ(TakeKeys(5), (Keys{Char('a'), Char('b'), Key::kEnter, Key::kUp, Char('7')}));
  wait.Wait(0);
  EXPECT_EQ(keys.Peek(), std::nullopt);
  EXPECT_EQ(keys.WaitLimitMs(), -1) << "nothing is half decoded";
}

TEST_F(TerminalKeysTest, ALoneEscapeComesOnlyAfterItsGap) {
  terminal.Type("\x1b");
  const Clock::time_point typed = Clock::now();
  wait.Wait(static_cast<int>(kBound.count()));
  // Read, but the gap that tells it from a sequence has not passed yet.
  if (MillisecondsSince(typed) < KeyDecoder::kEscapeGapMs) {
    EXPECT_EQ(keys.Peek(), std::nullopt);
  }
  EXPECT_GE(keys.WaitLimitMs(), 0);
  EXPECT_LE(keys.WaitLimitMs(), KeyDecoder::kEscapeGapMs);
  EXPECT_EQ(TakeKeys(1), Keys{Key::kEscape});
  EXPECT_GE(MillisecondsSince(typed), KeyDecoder::kEscapeGapMs);
  // The next key is its own.
  terminal.Type("x");
  EXPECT_EQ(TakeKeys(1), Keys{Char('x')});
}

TEST_F(TerminalKeysTest, ASequenceWhoseBytesComeSlowlyIsStillItsKey) {
  struct Case {
    std::string_view first;
    std::string_view rest;
    Key key;
  };
  // Once past the Escape: the gap of a begun sequence is far longer than
  // the one of a lone Escape.
  const Case cases[] = {
      {"\x1b[", "A", Key::kUp},
      {"\x1b[1;", "5D", Key::kCtrlLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.first));
    terminal.Type(c.first);
    WaitFor(milliseconds(200));
    EXPECT_EQ(keys.Peek(), std::nullopt);
    EXPECT_GE(keys.WaitLimitMs(), 0) << "the sequence is still awaited";
    terminal.Type(c.rest);
    EXPECT_EQ(TakeKeys(1), Keys{c.key});
    wait.Wait(0);
    EXPECT_EQ(keys.Peek(), std::nullopt);
  }
}

TEST_F(TerminalKeysTest, SigintIsCtrlCAfterTheKeysRead) {
  signal(SIGINT, SIG_DFL);  // the test runner may have started with it ignored
  SignalWatch signals;
  KeyWait watched(keys, &signals, nullptr);
  terminal.Type("xy");
  AwaitTheTypedBytes();
  // The signal and the keys are there for the same wait.
  raise(SIGINT);
  EXPECT_EQ(TakeKeys(3, watched), (Keys{Char('x'), Char('y'), ControlKey('C')}));
  terminal.Type("z");
  EXPECT_EQ(TakeKeys(1, watched), Keys{Char('z')});
}

TEST_F(TerminalKeysTest, InterruptComesAfterTheKeysNotTakenYet) {
  terminal.Type("ab");
  EXPECT_EQ(TakeKeys(1), Keys{Char('a')});
  keys.Interrupt();
  EXPECT_EQ(TakeKeys(2), (Keys{Char('b'), ControlKey('C')}));
}

TEST_F(TerminalKeysTest, DropUntilDropsTheKeysBeforeTheOneAsked) {
  terminal.Type("ab\003cd");
  AwaitTheTypedBytes();
  wait.Wait(0);
  EXPECT_FALSE(keys.DropUntil(Key::kEscape));
  EXPECT_EQ(keys.Peek(), Char('a')) << "a key not waiting drops nothing";
  EXPECT_TRUE(keys.DropUntil(ControlKey('C')));
  EXPECT_EQ(TakeKeys(3), (Keys{ControlKey('C'), Char('c'), Char('d')}));
}

TEST_F(TerminalKeysTest, ClearDropsWhatWasReadAndWhatTheTerminalStillHolds) {
  terminal.Type("ab\x1b[");
  AwaitTheTypedBytes();
  wait.Wait(0);
  ASSERT_EQ(keys.Peek(), Char('a'));
  ASSERT_GE(keys.WaitLimitMs(), 0) << "a sequence is begun";
  terminal.Type("cd");
  AwaitTheTypedBytes();

  keys.Clear();
  EXPECT_EQ(keys.Peek(), std::nullopt);
  EXPECT_EQ(keys.WaitLimitMs(), -1) << "nothing is half decoded any more";
  EXPECT_FALSE(SlaveHoldsInput());
  // Neither "cd" nor the begun sequence is left to come before it.
  terminal.Type("A");
  EXPECT_EQ(TakeKeys(1), Keys{Char('A')});
}

TEST(TerminalKeys, ATerminalThatIsGoneEndsTheProgramBySighup) {
  ChildProcess child([] {
    signal(SIGHUP, SIG_DFL);
    PseudoTerminal terminal;
    terminal.SetModes(RawModes(terminal.Modes()));
    TerminalKeys keys(terminal.slave(), KeyDecoderSetup{});
    KeyWait wait(keys, nullptr, nullptr);
    terminal.HangUp();
    for (int i = 0; i < 100; ++i) wait.Wait(100);
    return 0;
  });
  const std::optional<int> end = child.WaitEnd(kBound);
  EXPECT_TRUE(end && WIFSIGNALED(*end) && WTERMSIG(*end) == SIGHUP) << DescribeEnd(end);
}

}  // namespace
}  // namespace partseek::host
