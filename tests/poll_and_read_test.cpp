// The tests' bounded wait and file reader: the wait looks at least once,
// stops at the first look that holds and names what it waited for when it
// gives up; the reader gives a file back byte for byte, and nothing for a
// file that is not there.
#include "tests/poll_and_read.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace partseek::testing {
namespace {

using std::chrono::milliseconds;

TEST(PollUntil, LooksOnceEvenWithoutTime) {
  int looks = 0;
  EXPECT_TRUE(PollUntil([&] { return ++looks == 1; }, "the first look", milliseconds(0)));
  EXPECT_EQ(looks, 1);
}

TEST(PollUntil, StopsAtTheFirstLookThatHolds) {
  int looks = 0;
  EXPECT_TRUE(
      PollUntil([&] { return ++looks == 3; }, "the third look", kWaitBound, milliseconds(0)));
  EXPECT_EQ(looks, 3);
}

TEST(PollUntil, NamesWhatItAwaitedWhenTheBoundRunsOut) {
  int looks = 0;
  const ::testing::AssertionResult waited =
      PollUntil([&] { return ++looks < 0; }, "the impossible", milliseconds(0));
  EXPECT_FALSE(waited);
  EXPECT_EQ(looks, 1);
  EXPECT_STREQ(waited.message(), "waiting for the impossible timed out after 0 ms");
}

class ReadFileTest : public ::testing::Test {
 protected:
  ReadFileTest() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "partseek-read-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    directory_ = pattern;
  }
  ~ReadFileTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  std::filesystem::path directory_;
};

TEST_F(ReadFileTest, GivesEveryByteBack) {
  // Line ends of both kinds, a NUL, a byte above 0x7f and no final line end.
  const std::string bytes("one\r\ntwo\n\0three\xff", 16);
  const std::filesystem::path path = directory_ / "bytes";
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_EQ(ReadFile(path), bytes);
}

TEST_F(ReadFileTest, GivesAnEmptyFileAsEmpty) {
  const std::filesystem::path path = directory_ / "empty";
  std::ofstream(path, std::ios::binary).close();
  EXPECT_EQ(ReadFile(path), std::string());
}

TEST_F(ReadFileTest, GivesNothingForAMissingFile) {
  EXPECT_EQ(ReadFile(directory_ / "missing"), std::nullopt);
}

}  // namespace
}  // namespace partseek::testing
