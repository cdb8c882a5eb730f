// Keys read from a pipe, a file and a descriptor that cannot be read: what
// has come is taken without waiting, the end of the stream is Ctrl+C, and a
// read that fails is reported.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/host.hpp"
#include "host/stream_input.hpp"

namespace partseek::host {
namespace {

class PipeToInput {
 public:
  PipeToInput() {
    if (pipe2(ends_.data(), O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  }
  ~PipeToInput() {
    CloseWriteEnd();
    close(ends_[0]);
  }
  PipeToInput(const PipeToInput&) = delete;
  PipeToInput& operator=(const PipeToInput&) = delete;

  int readEnd() const { return ends_[0]; }
  void Write(std::string_view bytes) {
    ASSERT_EQ(write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriteEnd() {
    if (ends_[1] >= 0) close(ends_[1]);
    ends_[1] = -1;
  }

 private:
  std::array<int, 2> ends_{-1, -1};
};

Key Char(char c) { return CharacterKey(static_cast<std::uint8_t>(c)); }

TEST(StreamInput, TakesTheKeysThatCameAndLooksAheadWithoutWaiting) {
  PipeToInput pipe;
  StreamInput input(pipe.readEnd());
  EXPECT_EQ(input.PeekKey(), std::nullopt);
  pipe.Write("1\r");
  EXPECT_EQ(input.PeekKey(), Char('1'));
  EXPECT_EQ(input.WaitKey(), Char('1'));
  EXPECT_EQ(input.WaitKey(), Key::kEnter);
  EXPECT_EQ(input.PeekKey(), std::nullopt);
  // The LF of that CR comes in a later read and ends no second line.
  pipe.Write("\n2");
  EXPECT_EQ(input.WaitKey(), Char('2'));
  EXPECT_EQ(input.waitFd(), pipe.readEnd());
}

TEST(StreamInput, TheEndOfThePipeIsCtrlCForEveryKeyAfter) {
  PipeToInput pipe;
  StreamInput input(pipe.readEnd());
  pipe.Write("x");
  pipe.CloseWriteEnd();
  EXPECT_EQ(input.WaitKey(), Char('x'));
  EXPECT_EQ(input.WaitKey(), ControlKey('C'));
  EXPECT_EQ(input.PeekKey(), ControlKey('C'));
  EXPECT_EQ(input.WaitKey(), ControlKey('C'));
  EXPECT_EQ(input.waitFd(), -1);
}

TEST(StreamInput, ReadArrivedTakesInWhatCameForAHostThatWaitsItself) {
  PipeToInput pipe;
  StreamInput input(pipe.readEnd());
  input.ReadArrived();
  EXPECT_EQ(input.keys().Peek(), std::nullopt);
  pipe.Write("7");
  input.ReadArrived();
  EXPECT_EQ(input.keys().Take(), Char('7'));
}

TEST(StreamInput, DiscardDropsWhatWasRead) {
  PipeToInput pipe;
  StreamInput input(pipe.readEnd());
  pipe.Write("ab");
  EXPECT_EQ(input.PeekKey(), Char('a'));
  input.DiscardTypeAhead();
  pipe.Write("c");
  EXPECT_EQ(input.WaitKey(), Char('c'));
}

TEST(StreamInput, AFileEndsWhereItsBytesEnd) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("6\r\n", file);
  std::fflush(file);
  std::rewind(file);
  StreamInput input(fileno(file));
  EXPECT_EQ(input.WaitKey(), Char('6'));
  EXPECT_EQ(input.WaitKey(), Key::kEnter);
  EXPECT_EQ(input.WaitKey(), ControlKey('C'));
  std::fclose(file);
}

TEST(StreamInput, AFailedReadIsReported) {
  const int directory = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  StreamInput input(directory);
  try {
    input.WaitKey();
    ADD_FAILURE() << "a directory gave a key";
  } catch (const HostUnavailable& failure) {
    EXPECT_EQ(std::string(failure.what()).rfind("standard input: ", 0), 0u) << failure.what();
  }
  close(directory);
}

}  // namespace
}  // namespace partseek::host
