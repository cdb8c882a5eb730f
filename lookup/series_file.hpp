// A series file: the standard values of one series, one little-endian
// binary64 value at the start of each fixed-length record, read by record
// number. A SeriesFile holds its file open from its construction to its
// destruction. Every failure ends the program through RunTimeFailure, with
// the operation "OpenSeriesFile" for a failure in a constructor and
// "ReadSeriesValue" for one in ReadSeriesValue.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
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
  // The read from a piece already held is inline, so that a scan of the
  // whole file costs little more than the decoding.
  double ReadSeriesValue(std::int32_t record) {
    const std::int64_t offset = (static_cast<std::int64_t>(record) - 1) * recordLength_;
    if (record < 1 || !InPiece(offset)) return ReadNewPiece(record, offset);
    return ValueAt(piece_.get() + (offset - pieceStart_));
  }

 private:
  bool InPiece(std::int64_t offset) const {
    return offset >= pieceStart_ && offset + 8 <= pieceStart_ + pieceLength_;
  }
  // The little-endian value at `bytes`.
  static double ValueAt(const unsigned char* bytes) {
    std::uint64_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&bits, bytes, sizeof bits);
    } else {
      for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
    }
    return std::bit_cast<double>(bits);
  }
  // ReadSeriesValue where the record is not in the piece: its refusal, or
  // the read of the piece that starts at it.
  double ReadNewPiece(std::int32_t record, std::int64_t offset);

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
