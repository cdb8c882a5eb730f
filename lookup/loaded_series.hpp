// A series file read whole into memory, for searches that need no file
// access: the values as the program's search sees them, singles in
// strictly ascending order.
#pragma once

#include <filesystem>
#include <vector>

namespace partseek {

// The value of every record of the named file in the directory, each
// rounded to a single, read once through SeriesFile, which is closed again
// before the return. Its failures end the program through RunTimeFailure
// as a search's would: those of opening and reading the file, and Overflow
// for a value beyond the single range. A file that an in-memory search
// would answer otherwise than the program's scan of it is refused as
// "Path/File access error" in ReadSeriesValue: one with no record, one
// ending in part of a record (a file cut short, whose last value the scan
// may or may not read), and one whose rounded values do not strictly
// ascend (equal neighbours or a NaN among them).
std::vector<float> LoadSeries(const std::filesystem::path& directory, const char* fileName,
                              int recordLength);

}  // namespace partseek
