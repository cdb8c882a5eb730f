// A broken 1% series file under a copy of the program, DIR/bin beside
// DIR/share/partseek with the four other files intact: a lookup of 4700
// ohms that has to read it ends with the failure report, never a hang or a
// crash. A file that cannot be read, ends before a value above the request,
// or is no regular file at all, is a "Path/File access error"; a value
// beyond the single range is an "Overflow".
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/lookup_steps.hpp"
#include "tests/e2e/program_launcher.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBrokenFile = "1RESARY.DAT";
constexpr int kRecordLength = 8;
// After ENTER on row 11 the report's line end puts the failure line on row
// 13, then an empty row, then the closing text.
constexpr int kFailureRow = 13;
constexpr int kClosingRow = 15;
constexpr std::chrono::milliseconds kKeyRetry = 500ms;

fs::path BuiltSeriesDirectory() {
  return fs::path(PARTSEEK_BINARY).parent_path().parent_path() / "share" / "partseek";
}

std::string ReadBytes(const fs::path& path) {
  std::optional<std::string> bytes = testing::ReadFile(path);
  if (!bytes) throw std::runtime_error("cannot read " + path.string());
  return *std::move(bytes);
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Records as the series files hold them: binary64, least significant byte
// first.
std::string Records(const std::vector<double>& values) {
  std::string bytes;
  for (double value : values) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < kRecordLength; ++i, bits >>= 8) bytes += static_cast<char>(bits & 0xff);
  }
  return bytes;
}

// The leading records of the built 1% file up to and including `limit`
// ohms: a file that ends well before 4700.
std::string RecordsUpTo(const std::string& original, double limit) {
  std::string bytes;
  for (std::size_t at = 0; at + kRecordLength <= original.size(); at += kRecordLength) {
    std::uint64_t bits = 0;
    for (int i = kRecordLength - 1; i >= 0; --i) {
      bits = bits << 8 | static_cast<unsigned char>(original[at + static_cast<std::size_t>(i)]);
    }
    if (std::bit_cast<double>(bits) > limit) break;
    bytes += original.substr(at, kRecordLength);
  }
  return bytes;
}

// DIR/bin/partseek and DIR/share/partseek with copies of the built series
// files, removed with DIR.
class Installation {
 public:
  Installation() {
    std::string pattern = "/tmp/partseek-broken-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    root_ = pattern;
    fs::create_directories(root_ / "bin");
    fs::copy_file(PARTSEEK_BINARY, program());
    fs::permissions(program(), fs::perms::owner_all);
    fs::create_directories(seriesDirectory());
    for (const char* name :
         {"1RESARY.DAT", "5RESARY.DAT", "10RESARY.DAT", "POTARRAY.DAT", "CAPTRARY.DAT"}) {
      fs::copy_file(BuiltSeriesDirectory() / name, seriesDirectory() / name);
    }
  }
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;
  ~Installation() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path program() const { return root_ / "bin" / "partseek"; }
  fs::path seriesDirectory() const { return root_ / "share" / "partseek"; }

 private:
  fs::path root_;
};

struct Breakage {
  const char* name;
  // Breaks `file`; `original` is the built file's content.
  void (*apply)(const fs::path& file, const std::string& original);
  const char* message;
};

void PrintTo(const Breakage& value, std::ostream* out) { *out << value.name; }

constexpr double kInfinity = std::numeric_limits<double>::infinity();

const Breakage kBreakages[] = {
    {"Missing", [](const fs::path& file, const std::string&) { fs::remove(file); },
     "Path/File access error"},
    {"Empty", [](const fs::path& file, const std::string&) { WriteBytes(file, ""); },
     "Path/File access error"},
    {"EndsAt100Ohms",
     [](const fs::path& file, const std::string& original) {
       WriteBytes(file, RecordsUpTo(original, 100));
     },
     "Path/File access error"},
    // One whole record of 1 ohm, then 5 bytes of the next.
    {"PartialLastRecord",
     [](const fs::path& file, const std::string& original) {
       WriteBytes(file, original.substr(0, 13));
     },
     "Path/File access error"},
    // NaN is above nothing, so the scan passes it and runs off the end.
    {"NaNThenNothing",
     [](const fs::path& file, const std::string& original) {
       WriteBytes(file, RecordsUpTo(original, 100) + Records({std::nan("")}));
     },
     "Path/File access error"},
    {"Infinity",
     [](const fs::path& file, const std::string& original) {
       WriteBytes(file, RecordsUpTo(original, 100) + Records({kInfinity, 1e7}));
     },
     "Overflow"},
    {"NegativeInfinity",
     [](const fs::path& file, const std::string& original) {
       WriteBytes(file, RecordsUpTo(original, 100) + Records({-kInfinity, 1e7}));
     },
     "Overflow"},
    {"BeyondTheSingleRange",
     [](const fs::path& file, const std::string& original) {
       WriteBytes(file, RecordsUpTo(original, 100) + Records({1e39}));
     },
     "Overflow"},
    {"Directory",
     [](const fs::path& file, const std::string&) {
       fs::remove(file);
       fs::create_directory(file);
     },
     "Path/File access error"},
    // No one writes to it: an open that waits for a writer waits for good.
    {"Fifo",
     [](const fs::path& file, const std::string&) {
       fs::remove(file);
       if (mkfifo(file.c_str(), 0600) != 0) {
         throw std::runtime_error("cannot make " + file.string());
       }
     },
     "Path/File access error"},
    // Endless zeros, none of them above the request.
    {"LinkToDevZero",
     [](const fs::path& file, const std::string&) {
       fs::remove(file);
       fs::create_symlink("/dev/zero", file);
     },
     "Path/File access error"},
};

// Ends the program if it still runs when the test ends, failed or not: one
// stuck in an open gets past every signal it catches, the hangup of its
// lost terminal included, and would outlive the test.
class EndedWithTheTest {
 public:
  explicit EndedWithTheTest(const ProgramLauncher& launcher) : launcher_(launcher) {}
  EndedWithTheTest(const EndedWithTheTest&) = delete;
  EndedWithTheTest& operator=(const EndedWithTheTest&) = delete;
  ~EndedWithTheTest() {
    try {
      const pid_t pid = launcher_.ProgramPid();
      if (!ProcessEnded(pid)) kill(pid, SIGKILL);
    } catch (const std::exception&) {
      // The program never started.
    }
  }

 private:
  const ProgramLauncher& launcher_;
};

class BadSeriesFileTest : public EndToEndTestWithParam<Breakage> {};

TEST_P(BadSeriesFileTest, EndsTheLookupWithTheReport) {
  const Breakage& breakage = GetParam();
  Installation installation;
  const fs::path file = installation.seriesDirectory() / kBrokenFile;
  breakage.apply(file, ReadBytes(file));

  ProgramLauncher launcher(
      LaunchOptions{.program = installation.program(), .standardErrorToFile = true});
  auto session = std::make_unique<TmuxSession>(SessionOptions{launcher.script()});
  const EndedWithTheTest ended(launcher);
  ReachMainMenu(*session);
  ScreenPicture report = GiveReplies(*session, Resistance(1, "4700"));
  const std::string line = AwaitReportedFailure(*session, kFailureRow, breakage.message);
  report.Write(kFailureRow, 1, line);
  report.Write(kClosingRow, 1, kHitAnyKey);
  AwaitScreen(*session, report, std::nullopt, "the report");
  EXPECT_EQ(session->PressKeyUntilExit("x", kKeyRetry), 255);
  AwaitScreen(*session, report, std::nullopt, "the last picture after the end");
  EXPECT_TRUE(RestoredTerminal(*session));
  // Standard error is a file here, so the line goes there as well.
  EXPECT_EQ(launcher.StandardError(), line + "\n");
}

INSTANTIATE_TEST_SUITE_P(Files, BadSeriesFileTest, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace partseek::e2e
