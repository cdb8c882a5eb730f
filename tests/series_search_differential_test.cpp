// The searches on a series in memory against the program's search of the
// file and against linear scans. StandardValueIn on the values LoadSeries
// reads must give exactly what StandardValue gives on the same file, the
// failures included: on the program's five built files and on small
// fixtures made to fail or to tie. PlaceIn's nearest value on the E12, E24 and E96
// files must give the program's 10%, 5% and 1% results strictly between
// those series' bounds. And PlaceIn's nearest value and the values at or
// below and at or above must agree with plain linear scans on every built IEC file
// and on small fixtures. The requests: every value and the singles either
// side of it, the midpoints of neighbours and the singles either side of
// them, the bounds and theirs, and random singles (fixed seed) spread by
// bit pattern across and beyond the values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/run_time_failure.hpp"
#include "lookup/loaded_series.hpp"
#include "lookup/series_search.hpp"
#include "lookup/standard_value_search.hpp"
#include "tests/built_series_directory.hpp"
#include "tests/series_fixtures.hpp"

namespace partseek {
namespace {

namespace fs = std::filesystem;
using testing::FactsOf;
using testing::kSeriesDirectory;
using testing::kSeriesFiles;
using testing::Records;
using testing::TemporaryDirectory;
using testing::WriteSeriesFile;
constexpr std::uint64_t kSeed = 0x5e41'd1ff'0000'0001;
constexpr int kRandomRequests = 4000;
constexpr int kReportedMismatches = 5;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
const char* const kIecFiles[] = {"E3.DAT",  "E6.DAT",  "E12.DAT", "E24.DAT",
                                 "E48.DAT", "E96.DAT", "E192.DAT"};

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

std::string Describe(float request) {
  std::ostringstream out;
  out << std::setprecision(9) << request << " (0x" << std::hex << Bits(request) << ")";
  return out.str();
}

// A search's end: its value, or its failure and the operation named.
struct Outcome {
  float value = 0;
  int failure = 0;
  std::string operation;

  bool operator==(const Outcome& other) const {
    return Bits(value) == Bits(other.value) && failure == other.failure &&
           operation == other.operation;
  }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  if (outcome.failure != 0)
    return out << "failure " << outcome.failure << " in " << outcome.operation;
  return out << Describe(outcome.value);
}

Outcome OutcomeOf(auto&& search) {
  try {
    return {search(), 0, ""};
  } catch (const RunTimeFailure& failure) {
    return {0, failure.number(), failure.operation()};
  }
}

// The requests about the values and `bounds`, the random ones spread
// between `low` and `high`.
std::vector<float> Requests(const std::vector<float>& values, std::initializer_list<float> bounds,
                            float low, float high, std::uint64_t seed) {
  std::vector<float> requests;
  const auto withNeighbours = [&](float value) {
    requests.push_back(std::nextafter(value, -kInfinity));
    requests.push_back(value);
    requests.push_back(std::nextafter(value, kInfinity));
  };
  for (std::size_t i = 0; i < values.size(); ++i) {
    withNeighbours(values[i]);
    if (i > 0) {
      withNeighbours(static_cast<float>((static_cast<double>(values[i - 1]) + values[i]) / 2));
    }
  }
  for (float bound : bounds) withNeighbours(bound);
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<std::uint32_t> pattern(Bits(low), Bits(high));
  for (int i = 0; i < kRandomRequests; ++i)
    requests.push_back(std::bit_cast<float>(pattern(random)));
  return requests;
}

// Collects the requests two searches answer differently.
class Mismatches {
 public:
  void Compare(float request, const Outcome& expected, const Outcome& actual) {
    ++compared_;
    if (expected == actual) return;
    if (++wrong_ <= kReportedMismatches) {
      ADD_FAILURE() << "request " << Describe(request) << ": expected " << expected << ", got "
                    << actual;
    }
  }
  int compared() const { return compared_; }
  int wrong() const { return wrong_; }

 private:
  int compared_ = 0;
  int wrong_ = 0;
};

// The bounds of a series, each the single nearest its decimal text.
float Lower(SeriesKind series) { return std::strtof(FactsOf(series).lower, nullptr); }
float Upper(SeriesKind series) { return std::strtof(FactsOf(series).upper, nullptr); }

// Both searches on one directory's file of the series, over the requests
// about its values and bounds, random ones from a thousandth of the lower
// bound to a thousand times the upper one, and requests no entry hands on.
void ExpectStandardValueInMatches(SeriesKind series, const fs::path& directory) {
  const std::vector<float> values =
      LoadSeries(directory, FactsOf(series).file, FactsOf(series).recordLength);
  const float lower = Lower(series);
  const float upper = Upper(series);
  std::vector<float> requests = Requests(values, {lower, upper}, lower / 1000, upper * 1000,
                                         kSeed + static_cast<int>(series));
  for (float odd :
       {0.0f, -0.0f, -1.0f, std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(), kInfinity, std::numeric_limits<float>::quiet_NaN()}) {
    requests.push_back(odd);
  }
  Mismatches mismatches;
  for (float request : requests) {
    mismatches.Compare(request,
                       OutcomeOf([&] { return StandardValue(series, request, directory); }),
                       OutcomeOf([&] { return StandardValueIn(series, values, request); }));
  }
  EXPECT_GT(mismatches.compared(), kRandomRequests);
  EXPECT_EQ(mismatches.wrong(), 0) << "of " << mismatches.compared() << " requests";
}

TEST(SeriesSearchDifferential, StandardValueInIsTheProgramsSearchOnItsFiles) {
  for (const testing::SeriesFileFacts& layout : kSeriesFiles) {
    SCOPED_TRACE(layout.file);
    ExpectStandardValueInMatches(layout.kind, kSeriesDirectory);
  }
}

// Files on which the program's search fails for some requests, or ties in
// singles, or sees values only after rounding them.
TEST(SeriesSearchDifferential, StandardValueInIsTheProgramsSearchOnFixtures) {
  struct Row {
    const char* name;
    SeriesKind series;
    std::vector<double> values;
  };
  const Row rows[] = {
      {"values either side of a tie",
       SeriesKind::kOnePercentResistor,
       {1, 2.7, 50, 100, 120, 200, 22100000}},
      {"first value above the lower bound", SeriesKind::kOnePercentResistor, {150, 22100000}},
      {"last value below the upper bound", SeriesKind::kFivePercentResistor, {1, 100, 120}},
      {"a tie only in singles", SeriesKind::kOnePercentResistor, {1, 1.5, 33554430}},
      {"values equal to singles only when rounded",
       SeriesKind::kTenPercentResistor,
       {1, 100.000001, 129.999999, 22000000}},
      {"potentiometers, first value above the lower bound",
       SeriesKind::kPotentiometer,
       {50, 100, 2000000}},
      {"potentiometers, ending early", SeriesKind::kPotentiometer, {20, 50}},
      {"capacitors", SeriesKind::kCapacitor, {1e-12, 1e-9, 1.2e-9, 1.5e-9, 0.01}},
      {"one value", SeriesKind::kCapacitor, {1e-9}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TemporaryDirectory directory;
    WriteSeriesFile(directory.path(), row.series, Records(row.series, row.values, '\x7f'));
    ExpectStandardValueInMatches(row.series, directory.path());
  }
}

// Strictly between the bounds the program's search is the nearest rule on
// the series' values, which the IEC files hold over a wider range.
TEST(SeriesSearchDifferential, NearestValueOnTheIecFilesIsTheProgramsSearch) {
  struct Row {
    const char* file;
    SeriesKind series;
  };
  const Row rows[] = {
      {"E12.DAT", SeriesKind::kTenPercentResistor},
      {"E24.DAT", SeriesKind::kFivePercentResistor},
      {"E96.DAT", SeriesKind::kOnePercentResistor},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const std::vector<float> values = LoadSeries(kSeriesDirectory, row.file, 8);
    const float lower = Lower(row.series);
    const float upper = Upper(row.series);
    Mismatches mismatches;
    for (float request :
         Requests(values, {lower, upper}, lower, upper, kSeed + static_cast<int>(row.series))) {
      if (!(request > lower && request < upper)) continue;
      mismatches.Compare(
          request, OutcomeOf([&] { return StandardValue(row.series, request, kSeriesDirectory); }),
          OutcomeOf([&] { return PlaceIn(values, request).nearest; }));
    }
    EXPECT_GT(mismatches.compared(), kRandomRequests);
    EXPECT_EQ(mismatches.wrong(), 0) << "of " << mismatches.compared() << " requests";
  }
}

// The linear scans: the last value at or below the request and the first
// above it, and for the nearest one the distances taken in double, where
// the difference of two nearby singles is exact, then rounded to single.
std::optional<float> ScanAtOrBelow(const std::vector<float>& values, float request) {
  std::optional<float> found;
  for (float value : values) {
    if (value <= request) found = value;
  }
  return found;
}

std::optional<float> ScanAtOrAbove(const std::vector<float>& values, float request) {
  for (float value : values) {
    if (value >= request) return value;
  }
  return std::nullopt;
}

std::optional<float> ScanAbove(const std::vector<float>& values, float request) {
  for (float value : values) {
    if (value > request) return value;
  }
  return std::nullopt;
}

float ScanNearest(const std::vector<float>& values, float request) {
  const std::optional<float> below = ScanAtOrBelow(values, request);
  const std::optional<float> above = ScanAbove(values, request);
  if (!below) return values.front();
  if (!above) return values.back();
  const auto distanceAbove = static_cast<float>(static_cast<double>(*above) - request);
  const auto distanceBelow = static_cast<float>(static_cast<double>(request) - *below);
  return distanceAbove < distanceBelow ? *above : *below;
}

Outcome ValueOrNothing(std::optional<float> value) {
  // Nothing found stands as a failure numbered -1.
  return value ? Outcome{*value, 0, ""} : Outcome{0, -1, "nothing"};
}

void ExpectSearchesMatchTheScans(const std::vector<float>& values, std::uint64_t seed) {
  ASSERT_FALSE(values.empty());
  // The random requests run from far below the first value to far above
  // the last, both signs included where the values hold them.
  const float low = values.front() > 0 ? values.front() / 1000 : 0.0f;
  const float high = values.back() > 0 ? values.back() * 1000 : 1.0f;
  std::vector<float> requests = Requests(values, {}, low, high, seed);
  for (float beyond : {-kInfinity, -1e30f, -1.0f, 0.0f, 1e30f, kInfinity}) {
    requests.push_back(beyond);
  }
  Mismatches nearest;
  Mismatches atOrBelow;
  Mismatches atOrAbove;
  for (float request : requests) {
    nearest.Compare(request, Outcome{ScanNearest(values, request), 0, ""},
                    Outcome{PlaceIn(values, request).nearest, 0, ""});
    atOrBelow.Compare(request, ValueOrNothing(ScanAtOrBelow(values, request)),
                      ValueOrNothing(PlaceIn(values, request).atOrBelow));
    atOrAbove.Compare(request, ValueOrNothing(ScanAtOrAbove(values, request)),
                      ValueOrNothing(PlaceIn(values, request).atOrAbove));
  }
  EXPECT_EQ(nearest.wrong(), 0) << "nearest, of " << nearest.compared() << " requests";
  EXPECT_EQ(atOrBelow.wrong(), 0) << "at or below, of " << atOrBelow.compared() << " requests";
  EXPECT_EQ(atOrAbove.wrong(), 0) << "at or above, of " << atOrAbove.compared() << " requests";
}

TEST(SeriesSearchDifferential, SearchesInMemoryAreTheLinearScansOnTheIecFiles) {
  std::uint64_t seed = kSeed;
  for (const char* file : kIecFiles) {
    SCOPED_TRACE(file);
    ExpectSearchesMatchTheScans(LoadSeries(kSeriesDirectory, file, 8), ++seed);
  }
}

TEST(SeriesSearchDifferential, SearchesInMemoryAreTheLinearScansOnFixtures) {
  struct Row {
    const char* name;
    std::vector<float> values;
  };
  const Row rows[] = {
      {"a pair whose midpoint is a tie", {100, 120}},
      {"one value", {47}},
      {"a tie only in singles", {1.5f, 33554430.0f}},
      {"both signs and zero", {-3, -1, 0, 2}},
      {"the ends of the single range",
       {std::numeric_limits<float>::denorm_min(), 1, std::numeric_limits<float>::max()}},
  };
  std::uint64_t seed = kSeed;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectSearchesMatchTheScans(row.values, ++seed);
  }
}

}  // namespace
}  // namespace partseek
