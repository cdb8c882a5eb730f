// The series partseek-find knows, looked up in the series table.
#include "find/series_catalogue.hpp"

#include <array>
#include <string>

#include "find/letter_case.hpp"

namespace partseek::find {

namespace {

// Looks series up by name, without regard to letter case, in the table from AllSeriesFacts, and
// answers which series hold a quantity and which are its defaults. The entries handed out are
// pointers into that table.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
  }
  return true;
}

}  // namespace

const SeriesEntry* FindSeries(std::string_view name) {
  for (const SeriesEntry& series : AllSeriesFacts()) {
    if (SameName(series.name, name)) return &series;
  }
  return nullptr;
}

std::string_view SeriesNames() {
  // Built once and kept, because the view returned points into this string.
  static const std::string names = [] {
    std::string list;
    for (const SeriesEntry& series : AllSeriesFacts()) {
      if (!list.empty()) list += ", ";
      list += series.name;
    }
    return list;
  }();
  return names;
}

bool Holds(const SeriesEntry& series, Quantity quantity) {
  if (!series.program) return true;
  // Compares two yes-or-no answers: a capacitor series matches capacitance, and any other program
  // series matches resistance.
  return (*series.program == SeriesKind::kCapacitor) == (quantity == Quantity::kCapacitance);
}

std::span<const SeriesEntry* const> DefaultSeries(Quantity quantity) {
  // The order counts, as callers get the series in this sequence.
  static const std::array<const SeriesEntry*, 3> resistance{FindSeries("E96"), FindSeries("E24"),
                                                            FindSeries("E12")};
  static const std::array<const SeriesEntry*, 2> capacitance{FindSeries("E12"), FindSeries("E6")};
  if (quantity == Quantity::kCapacitance) return capacitance;
  return resistance;
}

}  // namespace partseek::find
