// The standard value search on any series file. The answer is one of the
// series' bounds or a value of the file stored as a single, every failure is
// one of the failure numbers the system defines, and both are exactly what
// the rules give: the bound for a request at or outside it, else the scan
// from record 1 to the first value above the request, taken as it is for a
// potentiometer and otherwise set against the value before it, the nearer
// one winning and a tie going to the lower.
//
// The input: a byte s picks the series (1 + s % 5) and what stands in the
// file's place ((s / 5) % 8: 0 nothing, 1 a directory, otherwise the file);
// a byte q picks the request: q odd takes the next four bytes as the bits of
// a single (made positive), q even a point from the lower bound (q = 0) to
// the upper one (q = 254). The rest is the file's contents.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"
#include "lookup/series_file.hpp"
#include "lookup/standard_value_search.hpp"
#include "tests/fuzz/byte_reader.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using partseek::RunTimeFailure;
using partseek::SeriesKind;
using partseek::fuzz::ByteReader;
using partseek::fuzz::Check;
using partseek::fuzz::Fail;

using Contents = std::span<const std::uint8_t>;

constexpr std::string_view kDirectoryPrefix = "partseek-fuzz-";

// A fuzzer process that is killed or crashes leaves its directory behind;
// those of processes gone are removed before a new one is made.
void RemoveLeftDirectories(const std::filesystem::path& base) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kDirectoryPrefix, 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + kDirectoryPrefix.size(), nullptr, 10);
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::filesystem::remove_all(entry.path(), error);
    }
  }
}

// One directory for the whole process, in memory where the system has it;
// removed when the process ends.
const std::filesystem::path& Directory() {
  static const std::filesystem::path* directory = [] {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
    RemoveLeftDirectories(base);
    std::string name =
        (base / (std::string(kDirectoryPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
    if (mkdtemp(name.data()) == nullptr) Fail("no temporary directory");
    auto* made = new std::filesystem::path(name);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Directory(), ignored);
    });
    return made;
  }();
  return *directory;
}

enum class Place { kNothing, kDirectory, kFile };

void Lay(const std::filesystem::path& path, Place place, Contents contents) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  if (place == Place::kDirectory) {
    if (!std::filesystem::create_directory(path, error)) Fail("cannot make the directory");
  } else if (place == Place::kFile) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(contents.data()),
               static_cast<std::streamsize>(contents.size()));
    if (!file.flush()) Fail("cannot write the series file");
  }
}

float Request(ByteReader& input, partseek::SeriesBounds bounds) {
  const std::uint8_t choice = input.Next();
  if (choice % 2 == 0) {
    const double share = (choice / 2) / 127.0;
    return static_cast<float>(bounds.lower * std::pow(double{bounds.upper} / bounds.lower, share));
  }
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = bits << 8 | input.Next();
  const float request = std::bit_cast<float>(bits & 0x7FFFFFFF);
  if (std::isnan(request)) return std::numeric_limits<float>::infinity();
  if (request == 0) return std::numeric_limits<float>::denorm_min();
  return request;
}

// The value at the start of record n (from 1), where the file holds it whole.
std::optional<double> RecordValue(Contents contents, SeriesKind series, std::size_t n) {
  const std::size_t offset =
      (n - 1) * static_cast<std::size_t>(partseek::SeriesRecordLength(series));
  if (offset + 8 > contents.size()) return std::nullopt;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | contents[offset + static_cast<std::size_t>(i)];
  return std::bit_cast<double>(bits);
}

struct Outcome {
  float value = 0;
  int failure = 0;  // 0: the value
};

bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

Outcome Expected(SeriesKind series, float request, Place place, Contents contents) {
  const partseek::SeriesBounds bounds = partseek::BoundsOf(series);
  if (request >= bounds.upper) return {bounds.upper};
  if (request <= bounds.lower) return {bounds.lower};
  if (place != Place::kFile) return {0, partseek::kPathFileAccessError};
  std::size_t n = 1;
  float above = 0;
  for (;; ++n) {
    const std::optional<double> value = RecordValue(contents, series, n);
    if (!value) return {0, partseek::kPathFileAccessError};
    try {
      above = partseek::ToSingle(*value);
    } catch (const RunTimeFailure&) {
      return {0, partseek::kOverflow};
    }
    if (above > request) break;
  }
  if (series == SeriesKind::kPotentiometer) return {above};
  if (n == 1) return {0, partseek::kBadRecordNumber};
  const float below = partseek::ToSingle(*RecordValue(contents, series, n - 1));
  return {above - request < request - below ? above : below};
}

bool IsFileValue(float value, SeriesKind series, Contents contents) {
  for (std::size_t n = 1;; ++n) {
    const std::optional<double> record = RecordValue(contents, series, n);
    if (!record) return false;
    try {
      if (Same(partseek::ToSingle(*record), value)) return true;
    } catch (const RunTimeFailure&) {
      // beyond the single range: no answer can be this record
    }
  }
}

bool IsDefinedFailure(int number) {
  for (int defined : {5, 6, 13, 25, 57, 63, 67, 68, 70, 71, 72, 75, 76}) {
    if (number == defined) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  const std::uint8_t pick = input.Next();
  const auto series = static_cast<SeriesKind>(1 + pick % 5);
  const Place place = pick / 5 % 8 == 0   ? Place::kNothing
                      : pick / 5 % 8 == 1 ? Place::kDirectory
                                          : Place::kFile;
  const partseek::SeriesBounds bounds = partseek::BoundsOf(series);
  const float request = Request(input, bounds);
  const Contents contents = input.Rest();
  Lay(Directory() / partseek::SeriesFileName(series), place, contents);

  const Outcome expected = Expected(series, request, place, contents);
  Outcome got;
  try {
    got.value = partseek::StandardValue(series, request, Directory());
  } catch (const RunTimeFailure& failure) {
    got.failure = failure.number();
    Check(IsDefinedFailure(got.failure),
          "the search failed with a number the system does not define");
  }
  if (got.failure == 0) {
    Check(got.value == bounds.lower || got.value == bounds.upper ||
              (place == Place::kFile && IsFileValue(got.value, series, contents)),
          "the answer is neither a bound nor a value of the file");
  }
  Check(got.failure == expected.failure, "the search failed otherwise than the rules say");
  Check(Same(got.value, expected.value), "the answer is not the one the rules give");
  return 0;
}
