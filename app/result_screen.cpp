// ShowResult: the result box below the entry box.
#include "app/screens.hpp"

namespace partseek {

void ShowResult(Console&, RunState&) {}

}  // namespace partseek
