// The standard value search: the bounds of each series, the scan of its
// file from record 1, and the series' rule, nearest (ties to the lower
// value) or, for potentiometers, next higher. Every working value is a
// single.
#pragma once

#include <filesystem>

#include "lookup/series_kind.hpp"
#include "lookup/series_table.hpp"

namespace partseek {

// The bounds of the series' row of the series table.
SeriesBounds BoundsOf(SeriesKind series);

// The standard value for a request above 0. A request at or outside a bound
// gives the bound without opening the file. Failures of the file end the
// program through RunTimeFailure; so does a value beyond the single range.
float StandardValue(SeriesKind series, float request, const std::filesystem::path& directory);

}  // namespace partseek
