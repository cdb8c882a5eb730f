// Series files made for a test: a fresh temporary directory, the records of
// a file written byte by byte in the installed layout (kSeriesFiles), and
// the count of the process's open descriptors that shows whether a reader
// closed its file.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "lookup/series_kind.hpp"
#include "tests/series_tables.hpp"

namespace partseek::testing {

inline constexpr SeriesKind kAllSeries[] = {
    SeriesKind::kOnePercentResistor, SeriesKind::kFivePercentResistor,
    SeriesKind::kTenPercentResistor, SeriesKind::kPotentiometer,
    SeriesKind::kCapacitor,
};

// A directory of its own for each test, removed with everything in it.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "partseek-series-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Where the file of the series lies in a directory.
inline std::filesystem::path FileOf(const std::filesystem::path& directory, SeriesKind series) {
  return directory / FactsOf(series).file;
}

inline void WriteSeriesFile(const std::filesystem::path& directory, SeriesKind series,
                            const std::string& bytes) {
  WriteBytes(FileOf(directory, series), bytes);
}

// One record: the value's eight bytes least significant first, then the
// padding up to the record length.
inline std::string Record(double value, int recordLength, char padding) {
  std::string bytes;
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i, bits >>= 8) bytes += static_cast<char>(bits & 0xff);
  bytes.append(static_cast<std::size_t>(recordLength - 8), padding);
  return bytes;
}

inline std::string Records(const std::vector<double>& values, int recordLength,
                           char padding = '\0') {
  std::string bytes;
  for (double value : values) bytes += Record(value, recordLength, padding);
  return bytes;
}

// The records of the values at the record length of the series.
inline std::string Records(SeriesKind series, const std::vector<double>& values,
                           char padding = '\0') {
  return Records(values, FactsOf(series).recordLength, padding);
}

inline int OpenDescriptors() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

}  // namespace partseek::testing
