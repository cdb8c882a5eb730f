// FindStandardValue: the search of one series for the value parameter
// entry put into RunState, unless the user asked for the main menu.
#include "app/screens.hpp"
#include "lookup/series_directory.hpp"
#include "lookup/standard_value_search.hpp"

namespace partseek {

void FindStandardValue(SeriesKind series, RunState& state) {
  if (state.returnFlag == kReturnToMenu) return;
  if (series == SeriesKind::kCapacitor) {
    state.standardCapacitance =
        StandardValue(series, state.requestedCapacitance, SeriesDirectory());
  } else {
    state.standardResistance = StandardValue(series, state.requestedResistance, SeriesDirectory());
  }
}

}  // namespace partseek
