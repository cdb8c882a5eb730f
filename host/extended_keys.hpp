// The key codes ncurses gives the terminal's extended key capabilities
// (Ctrl+Left and the like). ncurses numbers them at run time, so they are
// looked up by capability name once the terminal is started.
#pragma once

#include "host/key_decoder.hpp"

namespace partseek::host {

// Needs a started terminal (newterm).
ExtendedKeyCodes LookUpExtendedKeys();

}  // namespace partseek::host
