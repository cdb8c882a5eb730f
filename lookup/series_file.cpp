// Series files on the host's file system.
#include "lookup/series_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <limits>

#include "console/run_time_failure.hpp"
#include "lookup/series_table.hpp"

namespace partseek {

namespace {

// The most a piece of the file holds, so that a long file is read in
// pieces of this size.
constexpr std::int64_t kMostPieceSize = 64 * 1024;

// The failure for an errno of open or read.
int FailureOf(int error) {
  switch (error) {
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK: return kPermissionDenied;
    case EIO: return kDeviceIoError;
    default: return kPathFileAccessError;
  }
}

// The named file of the directory opened for reading, or the failure of
// the open.
OwnedDescriptor OpenForReading(const std::filesystem::path& directory, const char* fileName) {
  // Only an absolute directory is an installation directory: a relative one
  // would find files wherever the program happens to be started.
  if (!directory.is_absolute()) throw RunTimeFailure(kPathNotFound, "OpenSeriesFile");
  const std::filesystem::path path = directory / fileName;
  // Without waiting: a FIFO in place of the file would hold a waiting open
  // for good, and a file under another holder's lease for as long as the
  // holder keeps it (that fails at once as held locked instead). The series
  // file refuses whatever is not a regular file once it is open. The flag
  // stays: reads of a regular file never wait for data, and a read held by
  // a lock fails at once as held locked too. No terminal device taken as
  // this process's controlling terminal either.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    const int error = errno;
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
      throw RunTimeFailure(kPathNotFound, "OpenSeriesFile");
    }
    throw RunTimeFailure(FailureOf(error), "OpenSeriesFile");
  }
  return OwnedDescriptor(descriptor);
}

}  // namespace

const char* SeriesFileName(SeriesKind series) { return SeriesFactsOf(series).fileName; }

int SeriesRecordLength(SeriesKind series) { return SeriesFactsOf(series).recordLength; }

SeriesFile::SeriesFile(const std::filesystem::path& directory, SeriesKind series)
    : SeriesFile(directory, SeriesFileName(series), SeriesRecordLength(series)) {}

SeriesFile::SeriesFile(const std::filesystem::path& directory, const char* fileName,
                       int recordLength)
    : descriptor_(OpenForReading(directory, fileName)), recordLength_(recordLength) {
  struct stat status {};
  if (fstat(descriptor_.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    throw RunTimeFailure(kPathFileAccessError, "OpenSeriesFile");
  }
  fileSize_ = status.st_size;
  // A piece never larger than the file, but one value at least, so that
  // every read asks the host: a file whose size tells nothing (the files
  // of /proc give 0) still answers with its data or its read error.
  pieceCapacity_ = static_cast<std::size_t>(std::clamp<std::int64_t>(fileSize_, 8, kMostPieceSize));
}

std::int32_t SeriesFile::RecordCount() const {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(fileSize_ / recordLength_, std::numeric_limits<std::int32_t>::max()));
}

double SeriesFile::ReadNewPiece(std::int32_t record, std::int64_t offset) {
  if (record < 1) throw RunTimeFailure(kBadRecordNumber, "ReadSeriesValue");
  if (!piece_) piece_ = std::make_unique_for_overwrite<unsigned char[]>(pieceCapacity_);
  // Nothing is held while the read may leave the piece half written.
  pieceLength_ = 0;
  ssize_t got;
  do {
    got = pread(descriptor_.get(), piece_.get(), pieceCapacity_, offset);
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw RunTimeFailure(FailureOf(errno), "ReadSeriesValue");
  pieceStart_ = offset;
  pieceLength_ = got;
  // Nothing or only part of a value there: the file ended before it.
  if (!InPiece(offset)) throw RunTimeFailure(kPathFileAccessError, "ReadSeriesValue");
  return ValueAt(piece_.get());
}

}  // namespace partseek
