// Every series the two programs know, in one table: the IEC 60063 series
// E3 to E192, which partseek-find answers from, and partseek's own five.
// Each row gives the name partseek-find knows the series by, its file and
// record length, for partseek's own series the menu code and the bounds of
// its search, the rule its standard value follows, and the tolerance its
// parts are customarily made to.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "lookup/series_kind.hpp"

namespace partseek {

// The ends of partseek's search of one of its series, as singles: a
// request at or beyond a bound is answered with the bound.
struct SeriesBounds {
  float lower;
  float upper;
};

enum class SeriesRule {
  kNearest,     // the nearer of the values either side (NearerOf)
  kNextHigher,  // the first value above the request
};

struct SeriesFacts {
  std::string_view name;  // as partseek-find's --series, help and defaults write it
  const char* fileName;
  int recordLength;
  // partseek's own series: its menu code and the bounds of its search.
  std::optional<SeriesKind> program;
  std::optional<SeriesBounds> bounds;
  SeriesRule rule;
  double tolerancePercent;
};

// Every row: the IEC series from E3 to E192, then partseek's own five in
// the order of its menu.
std::span<const SeriesFacts> AllSeriesFacts();

// The row of one of partseek's own series.
const SeriesFacts& SeriesFactsOf(SeriesKind series);

}  // namespace partseek
