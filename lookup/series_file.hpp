// A series file: the standard values of one series, one little-endian
// binary64 value at the start of each fixed-length record, read by record
// number. Opening is OpenSeriesFile, destruction is CloseSeriesFile; every
// failure ends the program through RunTimeFailure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "lookup/series_kind.hpp"

namespace partseek {

class SeriesFile {
 public:
  // Opens the file of the series in the directory. "Path not found" when the
  // directory does not exist, "Too many files" when no file handle is left,
  // "Permission denied" when the file is held locked, "Path/File access
  // error" for every other failure, a missing file or anything but a
  // regular file in its place included (a directory, a FIFO, a socket, a
  // device). The open never waits.
  SeriesFile(const std::filesystem::path& directory, SeriesKind series);
  ~SeriesFile();
  SeriesFile(const SeriesFile&) = delete;
  SeriesFile& operator=(const SeriesFile&) = delete;

  // The value at the start of record n (counted from 1). "Bad record number"
  // below 1; "Path/File access error" where the file ends before the eight
  // bytes of the value (the rest of a record is never read).
  double ReadSeriesValue(std::int32_t record);

 private:
  int descriptor_ = -1;
  std::int64_t recordLength_;
  // A piece of the file read in one call, so a scan does not cost one
  // system call per record.
  std::vector<unsigned char> piece_;
  std::int64_t pieceStart_ = 0;
};

// The file name and record length of a series.
const char* SeriesFileName(SeriesKind series);
int SeriesRecordLength(SeriesKind series);

}  // namespace partseek
