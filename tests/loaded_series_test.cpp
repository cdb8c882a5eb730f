// LoadSeries on fixture files in a fresh temporary directory: every record
// read, each value rounded to a single, at any record length and across
// the pieces the reader keeps; the files it refuses, with the failure a
// search would end with (one with no record, one cut inside its last
// record, values that do not strictly ascend as singles, a value beyond
// the single range, a file that cannot be opened); and no descriptor left
// open either way.
#include "lookup/loaded_series.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "console/run_time_failure.hpp"
#include "tests/failure_number.hpp"
#include "tests/series_fixtures.hpp"

namespace partseek {
namespace {

namespace fs = std::filesystem;
using testing::FailureThrownBy;
using testing::OpenDescriptors;
using testing::Records;
using testing::TemporaryDirectory;
using testing::WriteBytes;

constexpr const char* kFile = "E24.DAT";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(LoadSeries, ReadsEveryRecordRoundedToASingle) {
  // 100.000001 is the single 100 and 129.999999 the single 130.
  const std::vector<double> values = {2.5e-12, 1, 4.7, 100.000001, 129.999999, 2.21e7};
  const std::vector<float> expected = {2.5e-12f, 1.0f, 4.7f, 100.0f, 130.0f, 2.21e7f};
  for (int recordLength : {8, 10, 12}) {
    SCOPED_TRACE(recordLength);
    TemporaryDirectory directory;
    WriteBytes(directory.path() / kFile, Records(values, recordLength, '\xff'));
    const int before = OpenDescriptors();
    const std::vector<float> loaded = LoadSeries(directory.path(), kFile, recordLength);
    EXPECT_EQ(OpenDescriptors(), before) << "the file is left open";
    ASSERT_EQ(loaded.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(Bits(loaded[i]), Bits(expected[i])) << "record " << i + 1;
    }
  }
}

// Many more records than one piece of the reader holds, and a file of one.
TEST(LoadSeries, ReadsFilesOfAnyLength) {
  for (int count : {1, 2, 8192, 8193, 20000}) {
    SCOPED_TRACE(count);
    std::vector<double> values;
    for (int i = 1; i <= count; ++i) values.push_back(i * 0.5);
    TemporaryDirectory directory;
    WriteBytes(directory.path() / kFile, Records(values, 8));
    const std::vector<float> loaded = LoadSeries(directory.path(), kFile, 8);
    ASSERT_EQ(loaded.size(), values.size());
    int wrong = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (loaded[i] != static_cast<float>(values[i]) && ++wrong <= 3) {
        ADD_FAILURE() << "record " << i + 1;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// A file cut inside its last record is refused even where the cut leaves
// the value whole, and so are values that would make a binary search and
// the program's scan disagree.
TEST(LoadSeries, RefusesFilesASearchInMemoryWouldAnswerOtherwise) {
  struct Row {
    const char* name;
    std::string bytes;
    int recordLength;
    int failure;
    const char* operation;
  };
  const std::string cutValue = Records({9.0}, 8).substr(0, 5);
  const Row rows[] = {
      {"empty", "", 8, kPathFileAccessError, "ReadSeriesValue"},
      {"only part of a value", cutValue, 8, kPathFileAccessError, "ReadSeriesValue"},
      {"last value cut after 5 bytes", Records({1, 2, 3}, 8) + cutValue, 8, kPathFileAccessError,
       "ReadSeriesValue"},
      {"last record cut in its padding", Records({1, 2, 3}, 12) + Records({4}, 12).substr(0, 9), 12,
       kPathFileAccessError, "ReadSeriesValue"},
      {"descending", Records({1, 3, 2}, 8), 8, kPathFileAccessError, "ReadSeriesValue"},
      {"descending first pair", Records({2, 1, 3}, 8), 8, kPathFileAccessError, "ReadSeriesValue"},
      {"equal neighbours", Records({1, 2, 2, 3}, 8), 8, kPathFileAccessError, "ReadSeriesValue"},
      {"neighbours equal as singles", Records({1, 100, 100.000001, 200}, 8), 8,
       kPathFileAccessError, "ReadSeriesValue"},
      {"a NaN among them", Records({1, kNaN, 3}, 8), 8, kPathFileAccessError, "ReadSeriesValue"},
      {"a NaN first", Records({kNaN, 2, 3}, 8), 8, kPathFileAccessError, "ReadSeriesValue"},
      {"a NaN alone", Records({kNaN}, 12), 12, kPathFileAccessError, "ReadSeriesValue"},
      {"beyond the single range", Records({1, 1e39}, 8), 8, kOverflow, "ToSingle"},
      {"infinity", Records({1, kInfinity}, 12), 12, kOverflow, "ToSingle"},
      {"below the negative single range", Records({-1e39, 1}, 8), 8, kOverflow, "ToSingle"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TemporaryDirectory directory;
    WriteBytes(directory.path() / kFile, row.bytes);
    const int before = OpenDescriptors();
    const std::optional<RunTimeFailure> failure =
        FailureThrownBy([&] { LoadSeries(directory.path(), kFile, row.recordLength); });
    EXPECT_EQ(failure ? failure->number() : 0, row.failure);
    EXPECT_STREQ(failure ? failure->operation() : "", row.operation);
    EXPECT_EQ(OpenDescriptors(), before) << "the file is left open";
  }
}

// Values that are strictly ascending singles load whatever their sign, and
// the largest single is no overflow.
TEST(LoadSeries, AcceptsEveryStrictlyAscendingRunOfSingles) {
  const double largest = std::numeric_limits<float>::max();
  TemporaryDirectory directory;
  WriteBytes(directory.path() / kFile, Records({-5, -0.0, 1e-45, 1, largest}, 8));
  const std::vector<float> loaded = LoadSeries(directory.path(), kFile, 8);
  const std::vector<float> expected = {-5.0f, -0.0f, std::numeric_limits<float>::denorm_min(), 1.0f,
                                       std::numeric_limits<float>::max()};
  ASSERT_EQ(loaded.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Bits(loaded[i]), Bits(expected[i]));
}

// The opening's failures, as a search's.
TEST(LoadSeries, OpenFailuresAreTheSeriesFilesOwn) {
  TemporaryDirectory directory;
  const int before = OpenDescriptors();
  std::optional<RunTimeFailure> failure =
      FailureThrownBy([&] { LoadSeries(directory.path(), kFile, 8); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), kPathFileAccessError);
  EXPECT_STREQ(failure->operation(), "OpenSeriesFile");
  failure = FailureThrownBy([&] { LoadSeries(directory.path() / "absent", kFile, 8); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), kPathNotFound);
  EXPECT_STREQ(failure->operation(), "OpenSeriesFile");
  fs::create_directory(directory.path() / kFile);
  failure = FailureThrownBy([&] { LoadSeries(directory.path(), kFile, 8); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), kPathFileAccessError);
  EXPECT_STREQ(failure->operation(), "OpenSeriesFile");
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace partseek
