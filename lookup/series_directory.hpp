// Where the series files are installed: share/partseek beside the bin
// directory of the running program.
#pragma once

#include <filesystem>

namespace partseek {

// <directory of the running executable>/../share/partseek
std::filesystem::path SeriesDirectory();

}  // namespace partseek
