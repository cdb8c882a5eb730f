// SeriesFile on fixture files written into a fresh temporary directory:
// file names and record lengths, a file opened by a name and record length
// of the caller's, the size and whole records at the open, the
// little-endian value at the start of each record, reads in any order
// across the pieces the reader keeps, and each failure of opening (either
// way) and reading with the number it ends the program with, never a wait.
// No test leaves a descriptor open.
#include "lookup/series_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/run_time_failure.hpp"
#include "tests/failure_number.hpp"
#include "tests/series_fixtures.hpp"

namespace partseek {
namespace {

namespace fs = std::filesystem;
using testing::FactsOf;
using testing::FailureOf;
using testing::FileOf;
using testing::kAllSeries;
using testing::OpenDescriptors;
using testing::Record;
using testing::Records;
using testing::TemporaryDirectory;
using testing::WriteBytes;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

const char* Name(SeriesKind series) { return FactsOf(series).file; }
int LengthOf(SeriesKind series) { return FactsOf(series).recordLength; }

// One way to open a file of a directory: by its series, or by a file name
// and record length of the caller's.
struct Opening {
  std::string file;
  std::function<void(const fs::path& directory)> open;
};

std::vector<Opening> Openings() {
  std::vector<Opening> openings;
  for (SeriesKind series : kAllSeries) {
    openings.push_back({Name(series), [series](const fs::path& directory) {
                          SeriesFile file(directory, series);
                        }});
  }
  openings.push_back(
      {"E96.DAT", [](const fs::path& directory) { SeriesFile file(directory, "E96.DAT", 8); }});
  return openings;
}

// The file and record length of each series, stated here: a capacitor
// record holds four bytes after its value.
TEST(SeriesFile, NamesAndRecordLengths) {
  struct Row {
    SeriesKind series;
    const char* file;
    int recordLength;
  };
  const Row rows[] = {
      {SeriesKind::kOnePercentResistor, "1RESARY.DAT", 8},
      {SeriesKind::kFivePercentResistor, "5RESARY.DAT", 8},
      {SeriesKind::kTenPercentResistor, "10RESARY.DAT", 8},
      {SeriesKind::kPotentiometer, "POTARRAY.DAT", 8},
      {SeriesKind::kCapacitor, "CAPTRARY.DAT", 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    EXPECT_STREQ(SeriesFileName(row.series), row.file);
    EXPECT_EQ(SeriesRecordLength(row.series), row.recordLength);
  }
}

// Each series opens its own file and no other: a directory holding one file
// serves that series and refuses the other four as a missing file.
TEST(SeriesFile, EachSeriesOpensItsOwnFile) {
  for (SeriesKind present : kAllSeries) {
    SCOPED_TRACE(Name(present));
    TemporaryDirectory directory;
    const double marker = 1000.0 + static_cast<int>(present);
    WriteBytes(FileOf(directory.path(), present), Records({1.0, marker}, LengthOf(present)));
    for (SeriesKind series : kAllSeries) {
      SCOPED_TRACE(Name(series));
      if (series == present) {
        SeriesFile file(directory.path(), series);
        EXPECT_EQ(file.ReadSeriesValue(2), marker);
      } else {
        EXPECT_EQ(FailureOf([&] { SeriesFile file(directory.path(), series); }),
                  kPathFileAccessError);
      }
    }
  }
}

// The byte order is fixed by hand here, not by the writer the other tests
// use, so a writer and a reader that agree on the wrong order cannot pass.
TEST(SeriesFile, ValuesAreLittleEndianBinary64) {
  struct Row {
    unsigned char bytes[8];
    double value;
  };
  const Row rows[] = {
      {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf0, 0x3f}, 1.0},
      {{0x7b, 0x14, 0xae, 0x47, 0xe1, 0x7a, 0x84, 0x3f}, 0.01},
      {{0x00, 0x00, 0x00, 0x00, 0x80, 0x84, 0x2e, 0x41}, 1e6},
      {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, -0.0},
      {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, std::numeric_limits<double>::denorm_min()},
  };
  for (SeriesKind series : {SeriesKind::kOnePercentResistor, SeriesKind::kCapacitor}) {
    SCOPED_TRACE(Name(series));
    TemporaryDirectory directory;
    std::string bytes;
    for (const Row& row : rows) {
      bytes.append(reinterpret_cast<const char*>(row.bytes), 8);
      bytes.append(static_cast<std::size_t>(LengthOf(series) - 8), '\x5a');
    }
    WriteBytes(FileOf(directory.path(), series), bytes);
    SeriesFile file(directory.path(), series);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(Bits(file.ReadSeriesValue(static_cast<std::int32_t>(i + 1))), Bits(rows[i].value));
    }
  }
}

// Record n starts at (n - 1) times the record length. The capacitor
// records carry four bytes after the value that hold nothing to read; they
// are filled with bytes that would spoil any value read across them.
TEST(SeriesFile, RecordNumberSelectsTheBytes) {
  const std::vector<double> values = {2.5, 1e-9, 4.7e-6, 330.0, 0.01};
  for (SeriesKind series : kAllSeries) {
    SCOPED_TRACE(Name(series));
    const int length = LengthOf(series);
    TemporaryDirectory directory;
    const std::string bytes = Records(values, length, '\xff');
    WriteBytes(FileOf(directory.path(), series), bytes);
    // Record 3 lies at bytes 24 to 31 with 12-byte records, 16 to 23 with 8.
    const std::size_t third = static_cast<std::size_t>(2 * length);
    ASSERT_EQ(bytes.substr(third, 8), Record(values[2], 8, '\0'));

    SeriesFile file(directory.path(), series);
    EXPECT_EQ(file.ReadSeriesValue(3), values[2]);
    for (std::size_t i = 0; i < values.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(file.ReadSeriesValue(static_cast<std::int32_t>(i + 1)), values[i]);
    }
  }
}

// A file opened by name is read with the record length given, whatever
// its name: a series' own file too.
TEST(SeriesFile, ANamedFileIsReadWithTheRecordLengthGiven) {
  struct Row {
    const char* name;
    int recordLength;
  };
  const Row rows[] = {{"E12.DAT", 8}, {"parts with a long name.bin", 10}, {"CAPTRARY.DAT", 12}};
  const std::vector<double> values = {2.5, 1e-9, 4.7e-6, 330.0, 0.01};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TemporaryDirectory directory;
    WriteBytes(directory.path() / row.name, Records(values, row.recordLength, '\xff'));
    SeriesFile file(directory.path(), row.name, row.recordLength);
    for (std::size_t i = values.size(); i >= 1; --i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Bits(file.ReadSeriesValue(static_cast<std::int32_t>(i))), Bits(values[i - 1]));
    }
    EXPECT_EQ(FailureOf([&] { file.ReadSeriesValue(6); }), kPathFileAccessError);
  }
}

// The size at the open and the whole records in it; a part of a record
// after the last whole one does not count, even when it holds a value.
TEST(SeriesFile, RecordCountIsTheWholeRecordsAtTheOpen) {
  struct Row {
    const char* name;
    int recordLength;
    int wholeRecords;
    std::size_t extraBytes;
  };
  const Row rows[] = {
      {"empty", 8, 0, 0},
      {"one record", 8, 1, 0},
      {"three records", 8, 3, 0},
      {"three records and 5 bytes", 8, 3, 5},
      {"capacitor records, none", 12, 0, 0},
      {"capacitor records, 7 bytes", 12, 0, 7},
      {"three capacitor records and 9 bytes", 12, 3, 9},
      {"more records than one piece holds", 8, 10000, 0},
      {"ten-byte records, two and 5 bytes", 10, 2, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> values(static_cast<std::size_t>(row.wholeRecords), 1.0);
    const std::string bytes =
        Records(values, row.recordLength) + std::string(row.extraBytes, '\x11');
    TemporaryDirectory directory;
    const fs::path path = directory.path() / "SERIES.DAT";
    WriteBytes(path, bytes);
    SeriesFile file(directory.path(), "SERIES.DAT", row.recordLength);
    EXPECT_EQ(file.FileSize(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(file.RecordCount(), row.wholeRecords);
    // Records added after the open are not counted.
    WriteBytes(path, bytes + Records({2.0, 3.0}, row.recordLength));
    EXPECT_EQ(file.FileSize(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(file.RecordCount(), row.wholeRecords);
  }
}

// Values with every byte in play, so a record read from a shifted offset
// or from a stale piece cannot match by chance.
std::vector<double> VariedValues(int count) {
  std::mt19937_64 random(0x5e71e5);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t bits = (random() & 0x800f'ffff'ffff'ffff) | 0x3ff0'0000'0000'0000;
    values.push_back(std::bit_cast<double>(bits));
  }
  return values;
}

// Far more records than one piece of the reader holds, read forwards,
// backwards and in a shuffled order, with records straddling piece ends.
TEST(SeriesFile, ReadsInAnyOrderAcrossPieces) {
  constexpr int kCount = 10000;
  const std::vector<double> values = VariedValues(kCount);
  std::vector<int> forwards(kCount);
  std::iota(forwards.begin(), forwards.end(), 1);
  std::vector<int> backwards(forwards.rbegin(), forwards.rend());
  std::vector<int> shuffled = forwards;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(2024));
  struct Order {
    const char* name;
    const std::vector<int>* records;
  };
  for (SeriesKind series : {SeriesKind::kOnePercentResistor, SeriesKind::kCapacitor}) {
    TemporaryDirectory directory;
    WriteBytes(FileOf(directory.path(), series), Records(values, LengthOf(series), '\xa5'));
    for (const Order& order : {Order{"forwards", &forwards}, Order{"backwards", &backwards},
                               Order{"shuffled", &shuffled}}) {
      SCOPED_TRACE(std::string(Name(series)) + " " + order.name);
      SeriesFile file(directory.path(), series);
      int wrong = 0;
      for (int record : *order.records) {
        const double value = file.ReadSeriesValue(record);
        if (Bits(value) != Bits(values[static_cast<std::size_t>(record - 1)]) && ++wrong <= 3) {
          ADD_FAILURE() << "record " << record;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST(SeriesFile, RecordNumbersBelowOneAreBad) {
  TemporaryDirectory directory;
  WriteBytes(FileOf(directory.path(), SeriesKind::kOnePercentResistor), Records({1.0, 2.0}, 8));
  SeriesFile file(directory.path(), SeriesKind::kOnePercentResistor);
  for (std::int32_t record : {0, -1, -2, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(record);
    EXPECT_EQ(FailureOf([&] { file.ReadSeriesValue(record); }), kBadRecordNumber);
  }
  // The refusal changes nothing: the file still serves its records.
  EXPECT_EQ(file.ReadSeriesValue(2), 2.0);
}

// Past the last value the file has nothing to give: a missing record, a
// record cut inside its value and an empty file are all failed reads.
TEST(SeriesFile, ReadsPastTheValuesFail) {
  struct Row {
    const char* name;
    SeriesKind series;
    int wholeRecords;
    std::size_t extraBytes;  // of the next record, cut short
  };
  const Row rows[] = {
      {"empty", SeriesKind::kOnePercentResistor, 0, 0},
      {"three records", SeriesKind::kOnePercentResistor, 3, 0},
      {"value cut after 5 bytes", SeriesKind::kOnePercentResistor, 3, 5},
      {"value cut after 7 bytes", SeriesKind::kPotentiometer, 3, 7},
      {"capacitor, empty", SeriesKind::kCapacitor, 0, 0},
      {"capacitor, three records", SeriesKind::kCapacitor, 3, 0},
      {"capacitor, value cut after 5 bytes", SeriesKind::kCapacitor, 3, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int length = LengthOf(row.series);
    std::vector<double> values;
    for (int i = 1; i <= row.wholeRecords; ++i) values.push_back(i * 10.0);
    std::string bytes = Records(values, length);
    bytes += Record(99.0, length, '\0').substr(0, row.extraBytes);
    TemporaryDirectory directory;
    WriteBytes(FileOf(directory.path(), row.series), bytes);

    SeriesFile file(directory.path(), row.series);
    const std::int32_t past = row.wholeRecords + 1;
    EXPECT_EQ(FailureOf([&] { file.ReadSeriesValue(past); }), kPathFileAccessError);
    // Also after the whole records have been read, when the reader holds
    // the end of the file already.
    for (int i = 1; i <= row.wholeRecords; ++i) EXPECT_EQ(file.ReadSeriesValue(i), i * 10.0);
    EXPECT_EQ(FailureOf([&] { file.ReadSeriesValue(past); }), kPathFileAccessError);
    EXPECT_EQ(FailureOf([&] { file.ReadSeriesValue(past + 1000); }), kPathFileAccessError);
  }
}

TEST(SeriesFile, ReadOnlyFileServesNormally) {
  TemporaryDirectory directory;
  const fs::path path = FileOf(directory.path(), SeriesKind::kCapacitor);
  WriteBytes(path, Records({1e-12, 2.2e-9, 0.01}, 12));
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  SeriesFile file(directory.path(), SeriesKind::kCapacitor);
  EXPECT_EQ(file.ReadSeriesValue(3), 0.01);
  EXPECT_EQ(file.ReadSeriesValue(2), 2.2e-9);
}

// What stands in place of the directory or the file decides the failure.
TEST(SeriesFile, OpenFailures) {
  enum class Setup {
    kNothing,
    kFileAsDirectory,
    kDirectoryAsFile,
    kDanglingLink,
    kRelativeDirectory
  };
  struct Row {
    const char* name;
    const char* directory;  // below the temporary directory
    Setup setup;
    int failure;
  };
  const Row rows[] = {
      {"missing installation directory", "absent", Setup::kNothing, kPathNotFound},
      {"missing directory two levels down", "absent/deeper", Setup::kNothing, kPathNotFound},
      {"a file where the directory should be", "plain", Setup::kFileAsDirectory, kPathNotFound},
      {"missing file in an existing directory", "", Setup::kNothing, kPathFileAccessError},
      {"a directory where the file should be", "", Setup::kDirectoryAsFile, kPathFileAccessError},
      {"a link to nothing where the file should be", "", Setup::kDanglingLink,
       kPathFileAccessError},
      // Whatever it holds, a relative directory is not where the files are
      // installed.
      {"the file's directory as a relative path", "", Setup::kRelativeDirectory, kPathNotFound},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const Opening& opening : Openings()) {
      SCOPED_TRACE(opening.file);
      TemporaryDirectory temporary;
      fs::path directory = temporary.path() / row.directory;
      switch (row.setup) {
        case Setup::kNothing: break;
        case Setup::kFileAsDirectory: WriteBytes(directory, Records({1.0}, 8)); break;
        case Setup::kDirectoryAsFile: fs::create_directory(directory / opening.file); break;
        case Setup::kDanglingLink:
          fs::create_symlink(temporary.path() / "nowhere", directory / opening.file);
          break;
        case Setup::kRelativeDirectory:
          WriteBytes(directory / opening.file, Records({1.0}, 12));
          directory = fs::relative(directory);
          ASSERT_TRUE(fs::exists(directory / opening.file));
          break;
      }
      const int before = OpenDescriptors();
      EXPECT_EQ(FailureOf([&] { opening.open(directory); }), row.failure);
      EXPECT_EQ(OpenDescriptors(), before) << "a descriptor is left open";
    }
  }
}

using namespace std::chrono_literals;

// Far longer than any open that does not wait takes.
constexpr auto kOpenBound = 5s;

struct OpenOutcome {
  int failure = 0;
  bool waited = false;  // still in the open after the bound
};

// Opens the file in the directory the opening's way. An open still waiting
// after the bound is set free by `release`, called on another thread until
// the open returns, so that an open that waits fails the test instead of
// hanging it.
OpenOutcome OpenUnlessItWaits(const fs::path& directory, const Opening& opening,
                              const std::function<void()>& release) {
  std::mutex mutex;
  std::condition_variable returned;
  bool done = false;
  OpenOutcome outcome;
  std::thread rescuer([&] {
    std::unique_lock lock(mutex);
    if (returned.wait_for(lock, kOpenBound, [&] { return done; })) return;
    outcome.waited = true;
    do {
      lock.unlock();
      release();
      lock.lock();
    } while (!returned.wait_for(lock, 10ms, [&] { return done; }));
  });
  const int failure = FailureOf([&] { opening.open(directory); });
  {
    const std::lock_guard lock(mutex);
    done = true;
  }
  returned.notify_one();
  rescuer.join();
  outcome.failure = failure;
  return outcome;
}

// A reader waiting in the open of a FIFO goes on once a writer comes;
// opening for writing without waiting fails while no reader is there.
void OpenForWriting(const fs::path& fifo) {
  const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) close(fd);
}

void MakeSocket(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.native().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
      << std::strerror(errno);
  close(fd);
}

// Only a regular file is a series file. A FIFO no one writes to would hold
// a waiting open for good; the rest open (or fail to) at once, and reading
// a device would give endless zeros or nothing at all.
TEST(SeriesFile, RefusesWhatIsNotARegularFile) {
  enum class Setup { kFifo, kSocket, kLinkToDevNull, kLinkToDevZero };
  struct Row {
    const char* name;
    Setup setup;
  };
  const Row rows[] = {
      {"a FIFO", Setup::kFifo},
      {"a socket", Setup::kSocket},
      {"a link to /dev/null", Setup::kLinkToDevNull},
      {"a link to /dev/zero", Setup::kLinkToDevZero},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const Opening& opening : Openings()) {
      SCOPED_TRACE(opening.file);
      TemporaryDirectory directory;
      const fs::path file = directory.path() / opening.file;
      switch (row.setup) {
        case Setup::kFifo: ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); break;
        case Setup::kSocket: MakeSocket(file); break;
        case Setup::kLinkToDevNull: fs::create_symlink("/dev/null", file); break;
        case Setup::kLinkToDevZero: fs::create_symlink("/dev/zero", file); break;
      }
      const int before = OpenDescriptors();
      const OpenOutcome outcome =
          OpenUnlessItWaits(directory.path(), opening, [&] { OpenForWriting(file); });
      EXPECT_FALSE(outcome.waited) << "the open waited";
      EXPECT_EQ(outcome.failure, kPathFileAccessError);
      EXPECT_EQ(OpenDescriptors(), before) << "a descriptor is left open";
    }
  }
}

// A file another holder keeps under a write lease is held locked: the open
// fails at once instead of waiting for the holder to give the lease up.
TEST(SeriesFile, AFileUnderALeaseIsHeldLocked) {
  TemporaryDirectory directory;
  const fs::path file = FileOf(directory.path(), SeriesKind::kOnePercentResistor);
  WriteBytes(file, Records({1.0, 2.0}, 8));
  const int holder = open(file.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // The holder is told of the open by SIGIO, whose default action would
  // end this process.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGIO, &ignore, &previous), 0);
  if (fcntl(holder, F_SETLEASE, F_WRLCK) != 0) {
    const int error = errno;
    sigaction(SIGIO, &previous, nullptr);
    close(holder);
    GTEST_SKIP() << "no lease on this file system: " << std::strerror(error);
  }
  const Opening opening{file.filename(), [](const fs::path& directory) {
                          SeriesFile file(directory, SeriesKind::kOnePercentResistor);
                        }};
  const OpenOutcome outcome =
      OpenUnlessItWaits(directory.path(), opening, [&] { fcntl(holder, F_SETLEASE, F_UNLCK); });
  fcntl(holder, F_SETLEASE, F_UNLCK);
  close(holder);
  sigaction(SIGIO, &previous, nullptr);
  EXPECT_FALSE(outcome.waited) << "the open waited for the lease";
  EXPECT_EQ(outcome.failure, kPermissionDenied);
  // Given up, the lease holds nothing.
  SeriesFile opened(directory.path(), SeriesKind::kOnePercentResistor);
  EXPECT_EQ(opened.ReadSeriesValue(2), 2.0);
}

TEST(SeriesFile, ClosesItsDescriptor) {
  TemporaryDirectory directory;
  WriteBytes(FileOf(directory.path(), SeriesKind::kPotentiometer), Records({10.0, 20.0}, 8));
  const int before = OpenDescriptors();
  {
    SeriesFile file(directory.path(), SeriesKind::kPotentiometer);
    EXPECT_EQ(OpenDescriptors(), before + 1);
    EXPECT_EQ(FailureOf([&] { file.ReadSeriesValue(0); }), kBadRecordNumber);
    EXPECT_EQ(FailureOf([&] { file.ReadSeriesValue(3); }), kPathFileAccessError);
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

// With the descriptor limit at the lowest free descriptor the host refuses
// every further open.
TEST(SeriesFile, NoDescriptorLeftIsTooManyFiles) {
#ifdef PARTSEEK_SANITIZE
  // The sanitizers check the thrown object's type through a pipe of their
  // own, which cannot be made with no descriptor left.
  GTEST_SKIP() << "needs descriptors the sanitizer runtime takes";
#endif
  TemporaryDirectory directory;
  WriteBytes(FileOf(directory.path(), SeriesKind::kOnePercentResistor), Records({1.0}, 8));
  const int lowestFree = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowestFree, 0);
  close(lowestFree);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit lowered = saved;
  lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  const int failure =
      FailureOf([&] { SeriesFile file(directory.path(), SeriesKind::kOnePercentResistor); });
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_EQ(failure, kTooManyFiles);
}

// A read the host answers with an I/O error is a disk error, not a short
// file. The memory file of the reading process gives one for its page 0,
// which is never mapped, while it opens and looks like a regular file.
TEST(SeriesFile, HostInputOutputErrorIsDeviceIoError) {
  TemporaryDirectory directory;
  fs::create_symlink("/proc/self/mem", FileOf(directory.path(), SeriesKind::kOnePercentResistor));
  SeriesFile file(directory.path(), SeriesKind::kOnePercentResistor);
  EXPECT_EQ(FailureOf([&] { file.ReadSeriesValue(1); }), kDeviceIoError);
}

}  // namespace
}  // namespace partseek
