// Where the build writes the series files, for the tests that read them or
// search them as the programs do.
#pragma once

#include <filesystem>

#ifndef PARTSEEK_SERIES_DIRECTORY
#error "PARTSEEK_SERIES_DIRECTORY names the directory the build writes the series files to"
#endif

namespace partseek::testing {

inline const std::filesystem::path kSeriesDirectory = PARTSEEK_SERIES_DIRECTORY;

}  // namespace partseek::testing
