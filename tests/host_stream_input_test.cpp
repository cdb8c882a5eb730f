// Keys read from a pipe, a file and a descriptor that cannot be read, by
// the hosts' key wait: what has come is taken without waiting, the end of
// the stream is Ctrl+C, a read that fails is reported, and no more keys are
// read ahead than the bound.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/host.hpp"
#include "host/key_wait.hpp"
#include "host/stream_input.hpp"
#include "tests/pipe.hpp"
#include "tests/poll_and_read.hpp"

namespace partseek::host {
namespace {

using testing::Pipe;

Key Char(char c) { return CharacterKey(static_cast<std::uint8_t>(c)); }

// As a host without signals waits for a key, and looks ahead; for at most
// the tests' bound, with a failure and no key when none comes.
std::optional<Key> WaitKey(StreamInput& input) {
  constexpr int kLookMs = 100;
  KeyWait wait(input, nullptr, nullptr);
  std::optional<Key> key;
  EXPECT_TRUE(testing::PollUntil(
      [&] {
        key = input.Take();
        if (!key) wait.Wait(kLookMs);
        return key.has_value();
      },
      "a key", testing::kWaitBound, std::chrono::milliseconds(0)));
  return key;
}

std::optional<Key> PeekKey(StreamInput& input) {
  KeyWait(input, nullptr, nullptr).Wait(0);
  return input.Peek();
}

TEST(StreamInput, TakesTheKeysThatCameAndLooksAheadWithoutWaiting) {
  Pipe pipe;
  StreamInput input(pipe.readEnd());
  EXPECT_EQ(PeekKey(input), std::nullopt);
  pipe.Write("1\r");
  EXPECT_EQ(PeekKey(input), Char('1'));
  EXPECT_EQ(WaitKey(input), Char('1'));
  EXPECT_EQ(WaitKey(input), Key::kEnter);
  EXPECT_EQ(PeekKey(input), std::nullopt);
  // The LF of that CR comes in a later read and ends no second line.
  pipe.Write("\n2");
  EXPECT_EQ(WaitKey(input), Char('2'));
  EXPECT_EQ(input.waitFd(), pipe.readEnd());
}

TEST(StreamInput, TheEndOfThePipeIsCtrlCForEveryKeyAfter) {
  Pipe pipe;
  StreamInput input(pipe.readEnd());
  pipe.Write("x");
  pipe.CloseWrite();
  EXPECT_EQ(WaitKey(input), Char('x'));
  EXPECT_EQ(WaitKey(input), ControlKey('C'));
  EXPECT_EQ(PeekKey(input), ControlKey('C'));
  EXPECT_EQ(WaitKey(input), ControlKey('C'));
  EXPECT_EQ(input.waitFd(), -1);
}

TEST(StreamInput, DropUntilFindsAKeyAheadAndCtrlCAfterTheEnd) {
  Pipe pipe;
  StreamInput input(pipe.readEnd());
  pipe.Write(
      "ab\x03"
      "c");
  EXPECT_EQ(PeekKey(input), Char('a'));
  EXPECT_FALSE(input.DropUntil(Char('z')));
  EXPECT_EQ(input.Peek(), Char('a'));
  EXPECT_TRUE(input.DropUntil(ControlKey('C')));
  EXPECT_EQ(input.Take(), ControlKey('C'));
  EXPECT_EQ(input.Take(), Char('c'));
  pipe.Write("d");
  pipe.CloseWrite();
  EXPECT_EQ(WaitKey(input), Char('d'));
  EXPECT_EQ(PeekKey(input), ControlKey('C'));  // the end read
  EXPECT_TRUE(input.DropUntil(ControlKey('C')));
  EXPECT_EQ(input.Take(), ControlKey('C'));
}

// More bytes in the pipe than the keys the source reads ahead: byte i is
// the letter 'a' + i % 26, one key each.
constexpr std::size_t kBound = StreamInput::kMostKeysWaiting;
constexpr std::size_t kBeyondTheBound = 1000;

Key Letter(std::size_t i) { return Char(static_cast<char>('a' + i % 26)); }

std::string Letters(std::size_t count) {
  std::string letters;
  for (std::size_t i = 0; i < count; ++i) letters += static_cast<char>(CharacterCode(Letter(i)));
  return letters;
}

TEST(StreamInput, ReadsNoMoreThanTheBoundAheadAndReadsOnAsKeysAreTaken) {
  Pipe pipe;
  StreamInput input(pipe.readEnd());
  pipe.Write(Letters(kBound + kBeyondTheBound));
  pipe.CloseWrite();
  // However often the host looks, the rest stays in the pipe and the
  // source is not waited on.
  for (int look = 0; look < 3; ++look) EXPECT_EQ(PeekKey(input), Letter(0));
  EXPECT_EQ(pipe.unread(), static_cast<int>(kBeyondTheBound));
  EXPECT_EQ(input.waitFd(), -1);
  input.ReadArrived();
  EXPECT_EQ(pipe.unread(), static_cast<int>(kBeyondTheBound));

  // One key taken makes room for one byte.
  EXPECT_EQ(WaitKey(input), Letter(0));
  EXPECT_EQ(input.waitFd(), pipe.readEnd());
  EXPECT_EQ(PeekKey(input), Letter(1));
  EXPECT_EQ(pipe.unread(), static_cast<int>(kBeyondTheBound) - 1);
  EXPECT_EQ(input.waitFd(), -1);

  for (std::size_t i = 1; i < kBound + kBeyondTheBound; ++i) {
    ASSERT_EQ(WaitKey(input), Letter(i)) << "key " << i;
    if (i % 500 == 0) PeekKey(input);  // as line input looks ahead now and then
  }
  EXPECT_EQ(WaitKey(input), ControlKey('C'));
  EXPECT_EQ(input.waitFd(), -1);
}

TEST(StreamInput, ASignalsCtrlCComesAfterTheKeysHeldWhenTheBoundIsReached) {
  Pipe pipe;
  StreamInput input(pipe.readEnd());
  pipe.Write(Letters(kBound + kBeyondTheBound));
  EXPECT_EQ(PeekKey(input), Letter(0));
  ASSERT_EQ(input.waitFd(), -1);
  input.Interrupt();
  EXPECT_TRUE(input.DropUntil(ControlKey('C')));
  EXPECT_EQ(input.Take(), ControlKey('C'));
  // The pipe is read on where the bound stopped it.
  EXPECT_EQ(WaitKey(input), Letter(kBound));
}

TEST(StreamInput, ReadArrivedTakesInWhatCameForAHostThatWaitsItself) {
  Pipe pipe;
  StreamInput input(pipe.readEnd());
  input.ReadArrived();
  EXPECT_EQ(input.Peek(), std::nullopt);
  pipe.Write("7");
  input.ReadArrived();
  EXPECT_EQ(input.Take(), Char('7'));
}

TEST(StreamInput, DiscardDropsWhatWasRead) {
  Pipe pipe;
  StreamInput input(pipe.readEnd());
  pipe.Write("ab");
  EXPECT_EQ(PeekKey(input), Char('a'));
  input.Clear();
  pipe.Write("c");
  EXPECT_EQ(WaitKey(input), Char('c'));
}

TEST(StreamInput, AFileEndsWhereItsBytesEnd) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("6\r\n", file);
  // StreamInput reads the descriptor, not the FILE buffer, so the three bytes must be flushed and
  // the offset put back to 0.
  std::fflush(file);
  std::rewind(file);
  StreamInput input(fileno(file));
  EXPECT_EQ(WaitKey(input), Char('6'));
  EXPECT_EQ(WaitKey(input), Key::kEnter);
  EXPECT_EQ(WaitKey(input), ControlKey('C'));
  std::fclose(file);
}

TEST(StreamInput, AFailedReadIsReported) {
  // A directory opens for reading, but read on it fails instead of reporting an end.
  const int directory = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  StreamInput input(directory);
  try {
    WaitKey(input);
    ADD_FAILURE() << "a directory gave a key";
  } catch (const HostUnavailable& failure) {
    // rfind from position 0 matches only a prefix.
    EXPECT_EQ(std::string(failure.what()).rfind("standard input: ", 0), 0u) << failure.what();
  }
  close(directory);
}

}  // namespace
}  // namespace partseek::host
