// The series partseek-find knows, by the names given to --series: the rows
// of the series table, the IEC 60063 series E3 to E192, and partseek's own
// five series under their own names, answered by partseek's search from
// partseek's series files.
#pragma once

#include <span>
#include <string_view>

#include "find/value_notation.hpp"
#include "lookup/series_table.hpp"

namespace partseek::find {

using SeriesEntry = SeriesFacts;

// The entry of a name, in any letter case; nullptr for an unknown name.
const SeriesEntry* FindSeries(std::string_view name);

// Every name, for messages: "E3, E6, E12, E24, E48, E96, E192, 1%, 5%, 10%, pot, cap".
std::string_view SeriesNames();

// Whether the series holds values of the quantity: the IEC series hold
// both, partseek's resistor and potentiometer series only resistances,
// its capacitor series only capacitances.
bool Holds(const SeriesEntry& series, Quantity quantity);

// The series answered when none is named: E96, E24 and E12 for a
// resistance, E12 and E6 for a capacitance.
std::span<const SeriesEntry* const> DefaultSeries(Quantity quantity);

}  // namespace partseek::find
