// The installation directory of the series files, found from the running
// executable so that a copied tree DIR/bin, DIR/share/partseek works as is.
// The path from the program's directory to them is the installation's
// layout, given by the build.
#include "lookup/series_directory.hpp"

#include <system_error>

namespace partseek {

std::filesystem::path SeriesDirectory() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without it there is no installation directory: the empty path, which
  // the series files refuse as "Path not found".
  if (error) return {};
  return (executable.parent_path() / PARTSEEK_SERIES_FROM_PROGRAM).lexically_normal();
}

}  // namespace partseek
