// Series membership against the built series files: the three-digit
// mantissas of every E3 to E192 value of one decade, and no others, are a
// series' own.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "find/iec_series_mantissas.hpp"
#include "tests/built_series_directory.hpp"
#include "tests/series_tables.hpp"

namespace partseek::find {
namespace {

using partseek::testing::FileBytes;
using partseek::testing::kSeriesDirectory;
using partseek::testing::RecordValues;

TEST(FindIecSeriesMantissas, ExactlyTheMantissasOfTheSeriesFiles) {
  std::set<int> expected;
  for (const char* file :
       {"E3.DAT", "E6.DAT", "E12.DAT", "E24.DAT", "E48.DAT", "E96.DAT", "E192.DAT"}) {
    for (const double value : RecordValues(FileBytes(kSeriesDirectory / file), 8)) {
      // The decade from 1 to 10, whose values are a few hundredths apart.
      if (value >= 1 && value < 10) expected.insert(static_cast<int>(std::lround(value * 100)));
    }
  }
  // E24 and E192 together: 24 + 192 less the eleven values they share.
  ASSERT_EQ(expected.size(), 205u);
  for (int mantissa = 100; mantissa <= 999; ++mantissa) {
    SCOPED_TRACE(mantissa);
    EXPECT_EQ(IsIecSeriesMantissa(mantissa), expected.count(mantissa) == 1);
  }
}

}  // namespace
}  // namespace partseek::find
