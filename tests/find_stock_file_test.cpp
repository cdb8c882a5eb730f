// ReadStockFile on files made for each test in a fresh directory: the
// bytes of a regular file of several read pieces, through a link too; the
// refusals of a missing file, a directory, a FIFO no writer ever opens
// (stat refuses it, so the test cannot hang on it) and a device; and
// standard input as a pipe, left non-blocking by its writer, and as a
// descriptor that cannot be read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "find/stock_file.hpp"
#include "tests/pipe.hpp"
#include "tests/series_fixtures.hpp"

namespace partseek::find {
namespace {

using partseek::testing::Pipe;
using partseek::testing::TemporaryDirectory;
using partseek::testing::WriteBytes;

// Bytes of every value, more than one read takes.
std::string Bytes(std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

std::string FailureOf(const std::string& name) {
  try {
    ReadStockFile(name);
  } catch (const std::runtime_error& failure) {
    return failure.what();
  }
  ADD_FAILURE() << name << " was read";
  return {};
}

// Standard input is the descriptor while it lives, then what it was.
class StandardInputFrom {
 public:
  explicit StandardInputFrom(int descriptor) : saved_(dup(STDIN_FILENO)) {
    dup2(descriptor, STDIN_FILENO);
  }
  ~StandardInputFrom() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }
  StandardInputFrom(const StandardInputFrom&) = delete;
  StandardInputFrom& operator=(const StandardInputFrom&) = delete;

 private:
  int saved_;
};

TEST(FindStockFileTest, RegularFile) {
  TemporaryDirectory directory;
  const std::string bytes = Bytes(200000);
  WriteBytes(directory.path() / "parts.txt", bytes);
  EXPECT_EQ(ReadStockFile((directory.path() / "parts.txt").string()), bytes);
  std::filesystem::create_symlink(directory.path() / "parts.txt", directory.path() / "link");
  EXPECT_EQ(ReadStockFile((directory.path() / "link").string()), bytes);
  WriteBytes(directory.path() / "empty", "");
  EXPECT_EQ(ReadStockFile((directory.path() / "empty").string()), "");
}

TEST(FindStockFileTest, Refusals) {
  TemporaryDirectory directory;
  const std::string base = directory.path().string();
  std::filesystem::create_directory(directory.path() / "parts");
  ASSERT_EQ(mkfifo((base + "/fifo").c_str(), 0600), 0);
  WriteBytes(directory.path() / "file", "10k\n");
  std::filesystem::create_symlink(directory.path() / "nowhere", directory.path() / "dangling");

  EXPECT_EQ(FailureOf(base + "/parts.txt"), base + "/parts.txt: No such file or directory");
  EXPECT_EQ(FailureOf(base + "/dangling"), base + "/dangling: No such file or directory");
  EXPECT_EQ(FailureOf(base + "/file/parts.txt"), base + "/file/parts.txt: Not a directory");
  EXPECT_EQ(FailureOf(base + "/parts"), base + "/parts: not a regular file");
  EXPECT_EQ(FailureOf(base + "/fifo"), base + "/fifo: not a regular file");
  EXPECT_EQ(FailureOf("/dev/null"), "/dev/null: not a regular file");
  EXPECT_EQ(FailureOf(""), ": No such file or directory");
}

TEST(FindStockFileTest, StandardInputPipe) {
  const std::string bytes = Bytes(300000);
  Pipe pipe;
  // Left non-blocking, as a writer that shares it may leave it: the reader
  // waits whenever the pipe is empty.
  fcntl(pipe.readEnd(), F_SETFL, fcntl(pipe.readEnd(), F_GETFL) | O_NONBLOCK);
  std::string got;
  {
    const StandardInputFrom input(pipe.readEnd());
    std::thread writer([&] {
      for (std::size_t at = 0; at < bytes.size(); at += 1000) {
        pipe.Write(std::string_view(bytes).substr(at, 1000));
      }
      pipe.CloseWrite();
    });
    got = ReadStockFile("-");
    writer.join();
  }
  EXPECT_EQ(got, bytes);
}

TEST(FindStockFileTest, StandardInputThatCannotBeRead) {
  TemporaryDirectory directory;
  const int opened = open(directory.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(opened, 0);
  {
    const StandardInputFrom input(opened);
    EXPECT_EQ(FailureOf("-"), "standard input: Is a directory");
  }
  close(opened);
}

}  // namespace
}  // namespace partseek::find
