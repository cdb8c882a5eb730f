// StandardValue on small fixture files in a fresh temporary directory: the
// bounds of each series, which never open the file; the nearest rule with
// its ties and its rounded distances; the next-higher rule; values rounded
// to single before use; and the failures a broken file ends the search
// with, none of which leaves a descriptor open.
#include "lookup/standard_value_search.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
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
using testing::kSeriesFiles;
using testing::OpenDescriptors;
using testing::Records;
using testing::TemporaryDirectory;
using testing::WriteSeriesFile;

constexpr SeriesKind kResistorSeries[] = {
    SeriesKind::kOnePercentResistor,
    SeriesKind::kFivePercentResistor,
    SeriesKind::kTenPercentResistor,
};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The single nearest a decimal text, as the bounds are defined.
float Single(const char* text) { return std::strtof(text, nullptr); }

std::string Name(SeriesKind series) { return FactsOf(series).file; }

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// The bounds of each series, stated here as decimals, are the singles
// nearest them; and each series' search follows its own rule: between
// 100 and 120 units, 105 is nearer 100, and 120 is the next higher.
TEST(StandardValue, BoundsAndRuleOfEachSeries) {
  enum class Rule { kNearest, kNextHigher };
  struct Row {
    SeriesKind series;
    const char* lower;
    const char* upper;
    Rule rule;
    double unit;  // of the values the rule is shown on, within the bounds
  };
  const Row rows[] = {
      {SeriesKind::kOnePercentResistor, "1", "22100000", Rule::kNearest, 1},
      {SeriesKind::kFivePercentResistor, "2.7", "22000000", Rule::kNearest, 1},
      {SeriesKind::kTenPercentResistor, "2.7", "22000000", Rule::kNearest, 1},
      {SeriesKind::kPotentiometer, "10", "2000000", Rule::kNextHigher, 1},
      {SeriesKind::kCapacitor, "5e-12", "0.01", Rule::kNearest, 1e-9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Name(row.series));
    const SeriesBounds bounds = BoundsOf(row.series);
    EXPECT_EQ(Bits(bounds.lower), Bits(Single(row.lower)));
    EXPECT_EQ(Bits(bounds.upper), Bits(Single(row.upper)));
    TemporaryDirectory directory;
    WriteSeriesFile(directory.path(), row.series,
                    Records(row.series, {Single(row.lower), 100 * row.unit, 120 * row.unit,
                                         Single(row.upper)}));
    const double expected = row.rule == Rule::kNearest ? 100 * row.unit : 120 * row.unit;
    float result = 0;
    EXPECT_EQ(FailureOf([&] {
                result =
                    StandardValue(row.series, static_cast<float>(105 * row.unit), directory.path());
              }),
              0);
    EXPECT_EQ(Bits(result), Bits(static_cast<float>(expected))) << "result " << result;
  }
}

// The directory does not exist, so any attempt to open the file would end
// the search with "Path not found": a result proves the file was left alone.
TEST(StandardValue, RequestsAtOrOutsideTheBoundsNeverOpenTheFile) {
  struct Row {
    SeriesKind series;
    float request;
    const char* expected;
  };
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float huge = std::numeric_limits<float>::max();
  const Row rows[] = {
      {SeriesKind::kOnePercentResistor, Single("22100000"), "22100000"},
      {SeriesKind::kOnePercentResistor, Single("30000000"), "22100000"},
      {SeriesKind::kOnePercentResistor, Single("1"), "1"},
      {SeriesKind::kOnePercentResistor, Single("0.5"), "1"},
      {SeriesKind::kOnePercentResistor, tiny, "1"},
      {SeriesKind::kOnePercentResistor, huge, "22100000"},
      {SeriesKind::kFivePercentResistor, Single("2.7"), "2.7"},
      {SeriesKind::kFivePercentResistor, Single("22000000"), "22000000"},
      {SeriesKind::kFivePercentResistor, Single("1"), "2.7"},
      {SeriesKind::kFivePercentResistor, Single("22100000"), "22000000"},
      {SeriesKind::kTenPercentResistor, Single("2.7"), "2.7"},
      {SeriesKind::kTenPercentResistor, Single("22000000"), "22000000"},
      {SeriesKind::kTenPercentResistor, Single("2.2"), "2.7"},
      {SeriesKind::kTenPercentResistor, Single("1e30"), "22000000"},
      {SeriesKind::kPotentiometer, Single("10"), "10"},
      {SeriesKind::kPotentiometer, Single("2000000"), "2000000"},
      {SeriesKind::kPotentiometer, Single("3000000"), "2000000"},
      {SeriesKind::kPotentiometer, Single("5"), "10"},
      {SeriesKind::kCapacitor, Single("0.01"), "0.01"},
      {SeriesKind::kCapacitor, Single("1e-12"), "5e-12"},
      {SeriesKind::kCapacitor, Single("5e-12"), "5e-12"},
      {SeriesKind::kCapacitor, Single("1"), "0.01"},
      {SeriesKind::kCapacitor, tiny, "5e-12"},
  };
  TemporaryDirectory temporary;
  const fs::path missing = temporary.path() / "absent";
  for (const Row& row : rows) {
    SCOPED_TRACE(Name(row.series) + " request " + std::to_string(row.request));
    float result = 0;
    EXPECT_EQ(FailureOf([&] { result = StandardValue(row.series, row.request, missing); }), 0);
    EXPECT_EQ(Bits(result), Bits(Single(row.expected)));
  }
}

// One single step inside either bound the request reaches the file, which
// the missing directory turns into "Path not found".
TEST(StandardValue, RequestsJustInsideTheBoundsOpenTheFile) {
  TemporaryDirectory temporary;
  const fs::path missing = temporary.path() / "absent";
  for (const testing::SeriesFileFacts& layout : kSeriesFiles) {
    SCOPED_TRACE(layout.file);
    for (float request : {std::nextafter(Single(layout.lower), kInfinity),
                          std::nextafter(Single(layout.upper), 0.0f)}) {
      SCOPED_TRACE(request);
      EXPECT_EQ(FailureOf([&] { StandardValue(layout.kind, request, missing); }), kPathNotFound);
    }
  }
  for (SeriesKind series : {SeriesKind::kFivePercentResistor, SeriesKind::kTenPercentResistor}) {
    SCOPED_TRACE(Name(series));
    EXPECT_EQ(FailureOf([&] { StandardValue(series, Single("2.71"), missing); }), kPathNotFound);
  }
}

struct Case {
  float request;
  float expected;
};

void ExpectResults(SeriesKind series, const fs::path& directory, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(series) + " request " + std::to_string(c.request));
    float result = 0;
    EXPECT_EQ(FailureOf([&] { result = StandardValue(series, c.request, directory); }), 0);
    EXPECT_EQ(Bits(result), Bits(c.expected)) << "result " << result;
  }
}

// A search for the request in a file holding the values.
struct FailingSearch {
  SeriesKind series;
  std::vector<double> values;
  float request;
};

// The search ends with the failure and leaves no descriptor open.
void ExpectFailure(const FailingSearch& search, int failure) {
  SCOPED_TRACE(Name(search.series));
  TemporaryDirectory directory;
  WriteSeriesFile(directory.path(), search.series, Records(search.series, search.values));
  const int before = OpenDescriptors();
  EXPECT_EQ(FailureOf([&] { StandardValue(search.series, search.request, directory.path()); }),
            failure);
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(StandardValue, NearestRuleBetween100And120) {
  const std::vector<Case> cases = {
      {110, 100},  // midway: the lower one
      {std::nextafter(110.0f, kInfinity), 120},
      {std::nextafter(110.0f, 0.0f), 100},
      {111, 120},
      {100, 100},
      {101, 100},
      {119, 120},
      {120, 120},
      {105, 100},
      {115, 120},
      {75, 50},  // midway between 50 and 100
      {50, 50},
      {160, 120},  // midway between 120 and 200
      {161, 200},
  };
  for (SeriesKind series : kResistorSeries) {
    TemporaryDirectory directory;
    WriteSeriesFile(directory.path(), series,
                    Records(series, {1, 2.7, 50, 100, 120, 200, 22100000}));
    ExpectResults(series, directory.path(), cases);
  }
}

TEST(StandardValue, NextHigherRuleTakesTheFirstValueAboveTheRequest) {
  TemporaryDirectory directory;
  WriteSeriesFile(directory.path(), SeriesKind::kPotentiometer,
                  Records(SeriesKind::kPotentiometer, {20, 50, 100, 200, 2000000}));
  ExpectResults(SeriesKind::kPotentiometer, directory.path(),
                {
                    {100, 200},
                    {101, 200},
                    {99, 100},
                    {50, 100},
                    {49, 50},
                    {11, 20},
                    {20, 50},
                    {200, 2000000},
                    {1999999, 2000000},
                });
}

// The next-higher rule never steps back, so a first record above the
// request is no fault for the potentiometer series.
TEST(StandardValue, NextHigherRuleAcceptsAFirstRecordAboveTheRequest) {
  TemporaryDirectory directory;
  WriteSeriesFile(directory.path(), SeriesKind::kPotentiometer,
                  Records(SeriesKind::kPotentiometer, {50, 100, 2000000}));
  ExpectResults(SeriesKind::kPotentiometer, directory.path(), {{11, 50}, {50, 100}});
}

// The nearest rule steps back from record 1 to record 0.
TEST(StandardValue, NearestRuleWithTheFirstRecordAboveTheRequestIsBadRecordNumber) {
  const FailingSearch searches[] = {
      {SeriesKind::kOnePercentResistor, {150, 22100000}, 120},
      {SeriesKind::kFivePercentResistor, {150, 22100000}, 120},
      {SeriesKind::kTenPercentResistor, {150, 22100000}, 120},
      {SeriesKind::kCapacitor, {1e-9, 0.01}, 1e-10f},
  };
  for (const FailingSearch& search : searches) ExpectFailure(search, kBadRecordNumber);
}

// A request equal to the first record passes over it, so the step back
// lands on record 1 and not on record 0.
TEST(StandardValue, RequestEqualToTheFirstRecordStepsBackToIt) {
  TemporaryDirectory directory;
  WriteSeriesFile(directory.path(), SeriesKind::kOnePercentResistor,
                  Records(SeriesKind::kOnePercentResistor, {100, 120, 22100000}));
  ExpectResults(SeriesKind::kOnePercentResistor, directory.path(), {{100, 100}});
}

// Bytes 8 to 11 of every capacitor record hold garbage; a search reading
// with the wrong stride would meet nonsense values instead.
TEST(StandardValue, CapacitorRecordsOfTwelveBytes) {
  TemporaryDirectory directory;
  WriteSeriesFile(directory.path(), SeriesKind::kCapacitor,
                  Records(SeriesKind::kCapacitor, {1e-12, 1e-9, 1.2e-9, 1.5e-9, 0.01}, '\xff'));
  const float one = static_cast<float>(1e-9);
  const float onePointTwo = static_cast<float>(1.2e-9);
  const float onePointFive = static_cast<float>(1.5e-9);
  ExpectResults(SeriesKind::kCapacitor, directory.path(),
                {
                    {one, one},
                    {std::nextafter(one, kInfinity), one},
                    {std::nextafter(onePointTwo, 0.0f), onePointTwo},
                    {onePointTwo, onePointTwo},
                    {1.3e-9f, onePointTwo},
                    {1.4e-9f, onePointFive},
                    {2e-9f, onePointFive},
                });
}

// Every value is rounded to single before it is compared: 100.000001 is
// the single 100 and does not stop a scan for 100, and 129.999999 is the
// single 130, which makes 115 a tie of the rounded values.
TEST(StandardValue, FileValuesAreRoundedToSingleFirst) {
  ASSERT_EQ(static_cast<float>(100.000001), 100.0f);
  ASSERT_EQ(static_cast<float>(129.999999), 130.0f);
  {
    TemporaryDirectory directory;
    WriteSeriesFile(directory.path(), SeriesKind::kPotentiometer,
                    Records(SeriesKind::kPotentiometer, {50, 100.000001, 200, 2000000}));
    ExpectResults(SeriesKind::kPotentiometer, directory.path(), {{100, 200}, {99, 100}});
  }
  {
    TemporaryDirectory directory;
    WriteSeriesFile(directory.path(), SeriesKind::kOnePercentResistor,
                    Records(SeriesKind::kOnePercentResistor, {1, 100, 129.999999, 22100000}));
    ExpectResults(SeriesKind::kOnePercentResistor, directory.path(), {{115, 100}, {116, 130}});
  }
  {
    // Rounds down to the largest single: no overflow.
    const double justAboveLargest =
        static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 102);
    TemporaryDirectory directory;
    WriteSeriesFile(directory.path(), SeriesKind::kPotentiometer,
                    Records(SeriesKind::kPotentiometer, {50, justAboveLargest}));
    ExpectResults(SeriesKind::kPotentiometer, directory.path(),
                  {{100, std::numeric_limits<float>::max()}});
  }
}

TEST(StandardValue, ValueBeyondTheSingleRangeIsOverflow) {
  const FailingSearch searches[] = {
      {SeriesKind::kOnePercentResistor, {1, 1e39, 22100000}, 5},
      {SeriesKind::kPotentiometer, {50, 1e39}, 100},
      {SeriesKind::kCapacitor, {1e-12, 1e39}, 1e-9f},
      {SeriesKind::kOnePercentResistor, {1, std::numeric_limits<double>::infinity()}, 5},
  };
  for (const FailingSearch& search : searches) ExpectFailure(search, kOverflow);
}

// The scan stops at the first value above the request and reads nothing
// after it, so a value that would overflow beyond that point is harmless.
TEST(StandardValue, RecordsAfterTheFirstValueAboveAreNotRead) {
  TemporaryDirectory directory;
  WriteSeriesFile(directory.path(), SeriesKind::kOnePercentResistor,
                  Records(SeriesKind::kOnePercentResistor, {1, 10, 1e39}));
  ExpectResults(SeriesKind::kOnePercentResistor, directory.path(), {{5, 1}, {6, 10}});
}

// A NaN is greater than nothing, so the scan goes past it.
TEST(StandardValue, NaNRecordNeverStopsTheScan) {
  for (double nan : {kNaN, std::bit_cast<double>(std::uint64_t{0x7ff0'0000'0000'0001}), -kNaN}) {
    SCOPED_TRACE(std::bit_cast<std::uint64_t>(nan));
    {
      TemporaryDirectory directory;
      WriteSeriesFile(directory.path(), SeriesKind::kOnePercentResistor,
                      Records(SeriesKind::kOnePercentResistor, {1, nan, 100, 120, 22100000}));
      ExpectResults(SeriesKind::kOnePercentResistor, directory.path(), {{110, 100}, {111, 120}});
    }
    {
      TemporaryDirectory directory;
      WriteSeriesFile(directory.path(), SeriesKind::kPotentiometer,
                      Records(SeriesKind::kPotentiometer, {nan, 50, nan, 100, 2000000}));
      ExpectResults(SeriesKind::kPotentiometer, directory.path(), {{20, 50}, {50, 100}});
    }
  }
}

// With R = 2^24 and B = 1.5 the distance R - B is 16777214.5, which rounds
// to the single 16777214. With A = 2^25 - 2 the distance A - R is exactly
// 16777214: nearer in exact terms, a tie in singles, so B wins. Two units
// lower, A is nearer in singles too.
TEST(StandardValue, RoundedDistancesThatTieGiveTheLowerValue) {
  struct Row {
    float below;
    float above;
    float request;
    float expected;
  };
  const Row rows[] = {
      {1.5f, 33554430.0f, 16777216.0f, 1.5f},
      {1.5f, 33554428.0f, 16777216.0f, 33554428.0f},
  };
  const Row& tie = rows[0];
  ASSERT_LT(static_cast<double>(tie.above) - tie.request,
            static_cast<double>(tie.request) - tie.below);
  ASSERT_EQ(static_cast<float>(static_cast<double>(tie.above) - tie.request),
            static_cast<float>(static_cast<double>(tie.request) - tie.below));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.above);
    TemporaryDirectory directory;
    WriteSeriesFile(directory.path(), SeriesKind::kOnePercentResistor,
                    Records(SeriesKind::kOnePercentResistor, {row.below, row.above}));
    ExpectResults(SeriesKind::kOnePercentResistor, directory.path(), {{row.request, row.expected}});
  }
}

// Long files whose value above and value below lie on either side of the
// end of a 64 KiB piece of the file: the record 8192 / 8193 boundary of
// 8-byte records, and record 5462, which straddles it, of 12-byte records.
// The values are exact in single, so the midpoints are exact ties.
TEST(StandardValue, StepBackAcrossTheEndOfAPiece) {
  struct Row {
    SeriesKind series;
    double unit;  // every value is record number x unit
    double request;
    double expected;
  };
  const double capacitorUnit = std::ldexp(1.0, -20);
  const Row rows[] = {
      {SeriesKind::kOnePercentResistor, 1, 8192.5, 8192},
      {SeriesKind::kOnePercentResistor, 1, 8192.75, 8193},
      {SeriesKind::kOnePercentResistor, 1, 8193, 8193},
      {SeriesKind::kOnePercentResistor, 1, 8193.5, 8193},
      {SeriesKind::kCapacitor, capacitorUnit, 5461.5, 5461},
      {SeriesKind::kCapacitor, capacitorUnit, 5461.75, 5462},
      {SeriesKind::kCapacitor, capacitorUnit, 5462.25, 5462},
      {SeriesKind::kCapacitor, capacitorUnit, 5462.5, 5462},
      {SeriesKind::kCapacitor, capacitorUnit, 5462.75, 5463},
  };
  for (const Row& row : rows) {
    std::vector<double> values;
    for (int i = 1; i <= 9000; ++i) values.push_back(i * row.unit);
    TemporaryDirectory directory;
    WriteSeriesFile(directory.path(), row.series, Records(row.series, values, '\x7f'));
    ExpectResults(row.series, directory.path(),
                  {{static_cast<float>(row.request * row.unit),
                    static_cast<float>(row.expected * row.unit)}});
  }
}

// Nothing survives a search: the second one sees the file as it is then.
TEST(StandardValue, EverySearchReadsItsFileAgain) {
  TemporaryDirectory directory;
  const SeriesKind series = SeriesKind::kOnePercentResistor;
  const int before = OpenDescriptors();
  WriteSeriesFile(directory.path(), series, Records(series, {1, 100, 120, 22100000}));
  ExpectResults(series, directory.path(), {{119, 120}});
  WriteSeriesFile(directory.path(), series, Records(series, {1, 100, 118, 22100000}));
  ExpectResults(series, directory.path(), {{119, 118}});
  fs::remove(FileOf(directory.path(), series));
  EXPECT_EQ(FailureOf([&] { StandardValue(series, 119, directory.path()); }), kPathFileAccessError);
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(StandardValue, ReadOnlyFileServesASearch) {
  TemporaryDirectory directory;
  const SeriesKind series = SeriesKind::kTenPercentResistor;
  WriteSeriesFile(directory.path(), series, Records(series, {1, 100, 120, 22000000}));
  ASSERT_EQ(chmod(FileOf(directory.path(), series).c_str(), 0444), 0);
  ExpectResults(series, directory.path(), {{111, 120}, {110, 100}});
}

// A file that is missing, empty, too short or not a file at all ends the
// search; what "too short" means is a file that ends before a value above
// the request, or inside the value of its last record.
TEST(StandardValue, BrokenFilesEndTheSearch) {
  enum class Setup { kNoDirectory, kNoFile, kBytes, kDirectoryAsFile };
  struct Row {
    const char* name;
    SeriesKind series;
    Setup setup;
    std::string bytes;
    float request;
    int failure;
  };
  const SeriesKind one = SeriesKind::kOnePercentResistor;
  const SeriesKind pot = SeriesKind::kPotentiometer;
  const SeriesKind cap = SeriesKind::kCapacitor;
  const Row rows[] = {
      {"missing directory", one, Setup::kNoDirectory, "", 110, kPathNotFound},
      {"missing directory, capacitor", cap, Setup::kNoDirectory, "", 1e-9f, kPathNotFound},
      {"missing file", one, Setup::kNoFile, "", 110, kPathFileAccessError},
      {"missing file, potentiometer", pot, Setup::kNoFile, "", 110, kPathFileAccessError},
      {"empty file", one, Setup::kBytes, "", 110, kPathFileAccessError},
      {"empty file, potentiometer", pot, Setup::kBytes, "", 110, kPathFileAccessError},
      {"empty file, capacitor", cap, Setup::kBytes, "", 1e-9f, kPathFileAccessError},
      {"ends before a value above", one, Setup::kBytes, Records(one, {1, 100, 120}), 200,
       kPathFileAccessError},
      {"ends before a value above, potentiometer", pot, Setup::kBytes, Records(pot, {10, 100, 120}),
       200, kPathFileAccessError},
      {"ends before a value equal to the request", one, Setup::kBytes, Records(one, {1, 100, 120}),
       120, kPathFileAccessError},
      {"last record cut inside its value", one, Setup::kBytes,
       Records(one, {1, 100}) + Records(one, {200}).substr(0, 5), 150, kPathFileAccessError},
      {"last capacitor record cut inside its value", cap, Setup::kBytes,
       Records(cap, {1e-12, 1e-9}) + Records(cap, {1e-6}).substr(0, 5), 1e-8f,
       kPathFileAccessError},
      {"a directory in place of the file", one, Setup::kDirectoryAsFile, "", 110,
       kPathFileAccessError},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TemporaryDirectory temporary;
    fs::path directory = temporary.path();
    switch (row.setup) {
      case Setup::kNoDirectory: directory /= "absent"; break;
      case Setup::kNoFile: break;
      case Setup::kBytes: WriteSeriesFile(directory, row.series, row.bytes); break;
      case Setup::kDirectoryAsFile: fs::create_directory(FileOf(directory, row.series));
    }
    const int before = OpenDescriptors();
    EXPECT_EQ(FailureOf([&] { StandardValue(row.series, row.request, directory); }), row.failure);
    EXPECT_EQ(OpenDescriptors(), before) << "a descriptor is left open";
  }
}

}  // namespace
}  // namespace partseek
