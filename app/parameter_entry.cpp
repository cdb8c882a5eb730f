// EnterParameters: the parameter entry screen.
#include "app/screens.hpp"

namespace partseek {

void EnterParameters(Console&, RunState&) {}

}  // namespace partseek
