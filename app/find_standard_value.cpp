// FindStandardValue: the search of one series for the requested value.
#include "app/screens.hpp"

namespace partseek {

void FindStandardValue(SeriesKind, RunState&) {}

}  // namespace partseek
