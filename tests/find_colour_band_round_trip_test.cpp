// Encoding and reading colour bands together: every series value from
// 0.1 ohm to 10 Mohm, taken from the built series files, at each tolerance
// its series is sold in, reads back from its bands as that value and
// tolerance, first; and across decimals of one to four digits, every
// tolerance colour and every band count, the bands are made exactly where
// the value fits them, by digit counts worked out here, and read back as
// the very value, never another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "find/colour_band_encoding.hpp"
#include "find/colour_band_reading.hpp"
#include "tests/built_series_directory.hpp"
#include "tests/colour_band_names.hpp"
#include "tests/series_tables.hpp"

namespace partseek::find {
namespace {

using partseek::testing::Describe;
using partseek::testing::FileBytes;
using partseek::testing::Joined;
using partseek::testing::kSeriesDirectory;
using partseek::testing::RecordValues;

using Bands = std::vector<std::string_view>;

// The reading of the bands as written, first to last.
std::optional<MarkingReading> ReadAsWritten(const Bands& bands) {
  const auto decoded = DecodeBands(Joined(bands));
  if (!std::holds_alternative<MarkingDecoded>(decoded)) return std::nullopt;
  for (const MarkingReading& reading : std::get<MarkingDecoded>(decoded).readings) {
    if (!reading.reversed) return reading;
  }
  return std::nullopt;
}

TEST(FindColourBandRoundTrip, SeriesValuesAtTheirTolerances) {
  struct Sold {
    const char* file;
    int size;  // values in a decade
    double tolerance;
    std::optional<std::size_t> bands;  // none: two-digit values 4, the others 5
  };
  const Sold sold[] = {
      {"E3.DAT", 3, 20, 3},      {"E6.DAT", 6, 20, 3},      {"E12.DAT", 12, 10, 4},
      {"E24.DAT", 24, 5, 4},     {"E24.DAT", 24, 1, 5},     {"E48.DAT", 48, 2, {}},
      {"E96.DAT", 96, 1, 5},     {"E192.DAT", 192, 0.5, 5}, {"E192.DAT", 192, 0.25, 5},
      {"E192.DAT", 192, 0.1, 5},
  };
  for (const Sold& series : sold) {
    int values = 0;
    for (const double value : RecordValues(FileBytes(kSeriesDirectory / series.file), 8)) {
      if (value < 0.1 || value > 10e6) continue;
      ++values;
      SCOPED_TRACE(std::string(series.file) + " at " + std::to_string(series.tolerance) +
                   " %: " + Describe(value));
      const auto encoded = ColourBands(value, series.tolerance, {}, 100);
      ASSERT_TRUE(std::holds_alternative<Bands>(encoded)) << std::get<std::string>(encoded);
      const Bands& bands = std::get<Bands>(encoded);
      if (series.bands) {
        EXPECT_EQ(bands.size(), *series.bands);
      }
      const auto decoded = DecodeBands(Joined(bands));
      ASSERT_TRUE(std::holds_alternative<MarkingDecoded>(decoded))
          << std::get<std::string>(decoded);
      const MarkingReading& first = std::get<MarkingDecoded>(decoded).readings.front();
      EXPECT_EQ(first.value, value) << Joined(bands);
      EXPECT_EQ(first.tolerancePercent, series.tolerance);
      EXPECT_FALSE(first.reversed);
      EXPECT_FALSE(first.tempcoPpm.has_value());
    }
    // The eight decades from 0.1 ohm, and 10 Mohm.
    EXPECT_EQ(values, series.size * 8 + 1) << series.file;
  }
}

// The band count a value m x 10^k gets at the tolerance, when it fits.
std::optional<int> FittingCount(long mantissa, int power, double tolerance,
                                std::optional<int> count) {
  std::string digits = std::to_string(mantissa);
  const int lead = power + static_cast<int>(digits.size()) - 1;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const auto significant = static_cast<int>(digits.size());
  const int bands = count                                ? *count
                    : tolerance == 20                    ? 3
                    : tolerance >= 2 && significant <= 2 ? 4
                                                         : 5;
  if ((bands == 3) != (tolerance == 20)) return std::nullopt;
  const int places = bands <= 4 ? 2 : 3;
  const int exponent = lead - (places - 1);
  if (significant > places || exponent < -3 || exponent > 9) return std::nullopt;
  return bands;
}

TEST(FindColourBandRoundTrip, NoBandsShowAnotherValue) {
  std::vector<long> mantissas;
  for (long mantissa = 1; mantissa <= 999; ++mantissa) mantissas.push_back(mantissa);
  for (const long mantissa : {1001L, 1010L, 1100L, 4701L, 9999L}) mantissas.push_back(mantissa);
  const std::optional<int> counts[] = {std::nullopt, 3, 4, 5, 6};
  int made = 0;
  int refused = 0;
  for (const long mantissa : mantissas) {
    for (int power = -6; power <= 11; ++power) {
      const std::string text = std::to_string(mantissa) + "e" + std::to_string(power);
      const double value = std::strtod(text.c_str(), nullptr);
      for (const double tolerance : {20.0, 10.0, 5.0, 1.0, 0.05}) {
        for (const std::optional<int> count : counts) {
          const auto encoded = ColourBands(value, tolerance, count, 250);
          const std::optional<int> fits = FittingCount(mantissa, power, tolerance, count);
          if (!fits) {
            ++refused;
            if (std::holds_alternative<Bands>(encoded)) {
              ADD_FAILURE() << text << " at " << tolerance << " %, count " << count.value_or(0)
                            << ": " << Joined(std::get<Bands>(encoded));
            }
            continue;
          }
          ++made;
          if (!std::holds_alternative<Bands>(encoded)) {
            ADD_FAILURE() << text << " at " << tolerance
                          << " %: " << std::get<std::string>(encoded);
            continue;
          }
          const Bands& bands = std::get<Bands>(encoded);
          const std::optional<MarkingReading> reading = ReadAsWritten(bands);
          const bool same =
              bands.size() == static_cast<std::size_t>(*fits) && reading &&
              reading->value == value && reading->tolerancePercent == tolerance &&
              reading->tempcoPpm == (*fits == 6 ? std::optional<double>(250) : std::nullopt);
          if (!same) ADD_FAILURE() << text << " at " << tolerance << " %: " << Joined(bands);
        }
      }
    }
  }
  // Both sides were exercised.
  EXPECT_GT(made, 10000);
  EXPECT_GT(refused, 10000);
}

}  // namespace
}  // namespace partseek::find
