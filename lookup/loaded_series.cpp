// A series file read whole into memory.
#include "lookup/loaded_series.hpp"

#include <cmath>
#include <cstdint>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"
#include "lookup/series_file.hpp"

namespace partseek {

std::vector<float> LoadSeries(const std::filesystem::path& directory, const char* fileName,
                              int recordLength) {
  SeriesFile file(directory, fileName, recordLength);
  const std::int32_t count = file.RecordCount();
  // With records of 8 bytes, a file of 20 holds two whole records and 4 bytes over, and is
  // refused.
  if (count == 0 || file.FileSize() % recordLength != 0) {
    throw RunTimeFailure(kPathFileAccessError, "ReadSeriesValue");
  }
  std::vector<float> values;
  values.reserve(static_cast<std::size_t>(count));
  for (std::int32_t record = 1; record <= count; ++record) {
    const float value = ToSingle(file.ReadSeriesValue(record));
    // The comparison is made after rounding, so two different doubles that round to the same
    // single are refused. The NaN test is needed for the first value, which has no predecessor to
    // fail against.
    if (std::isnan(value) || (!values.empty() && !(values.back() < value))) {
      throw RunTimeFailure(kPathFileAccessError, "ReadSeriesValue");
    }
    values.push_back(value);
  }
  return values;
}

}  // namespace partseek
