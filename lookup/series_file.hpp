// A series file: the standard values of one series, one little-endian
// binary64 value at the start of each fixed-length record, read by record
// number. A SeriesFile holds its file open from its construction to its
// destruction. Every failure ends the program through RunTimeFailure, with
// the operation "OpenSeriesFile" for a failure in a constructor and
// "ReadSeriesValue" for one in ReadSeriesValue.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "lookup/owned_descriptor.hpp"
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
  // Opens the named file in the directory by the same rules, for records of
  // `recordLength` bytes (at least the value's 8).
  SeriesFile(const std::filesystem::path& directory, const char* fileName, int recordLength);
  SeriesFile(const SeriesFile&) = delete;
  SeriesFile& operator=(const SeriesFile&) = delete;

  // The file's size in bytes and the whole records in it, as they were at
  // the open.
  std::int64_t FileSize() const { return fileSize_; }
  std::int32_t RecordCount() const;

  // The value at the start of record n (counted from 1). "Bad record number"
  // below 1; "Path/File access error" where the file ends before the eight
  // bytes of the value (the rest of a record is never read).
  double ReadSeriesValue(std::int32_t record);

 private:
  OwnedDescriptor descriptor_;
  std::int64_t recordLength_;
  std::int64_t fileSize_ = 0;
  // A piece of the file read in one call, so a scan does not cost one
  // system call per record: as large as the file, up to a cap, allocated
  // at the first read and never cleared, as each read overwrites what it
  // uses.
  std::size_t pieceCapacity_ = 0;
  std::unique_ptr<unsigned char[]> piece_;
  std::int64_t pieceStart_ = 0;
  std::int64_t pieceLength_ = 0;
};

// The file name and record length of a series, from the series table.
const char* SeriesFileName(SeriesKind series);
int SeriesRecordLength(SeriesKind series);

}  // namespace partseek
