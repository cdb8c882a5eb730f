// RunState: the one record through which the screens and the search of a
// menu pass hand values on. Cleared at the top of every pass.
#pragma once

#include <string>
#include <string_view>

#include "lookup/series_kind.hpp"

namespace partseek {

struct RunState {
  std::string selection;           // the reply typed at the main menu
  double menuCode = 0;             // ParseNumber of selection
  std::string returnFlag;          // "TRUE" once the user asks for the main menu
  float requestedResistance = 0;   // ohms
  float standardResistance = 0;    // ohms
  float requestedCapacitance = 0;  // farads
  float standardCapacitance = 0;   // farads
};

inline constexpr std::string_view kReturnToMenu = "TRUE";

// Every text empty, every number 0. No series file outlives a search, so
// none is left to close here.
inline void ResetRunState(RunState& state) { state = RunState{}; }

}  // namespace partseek
