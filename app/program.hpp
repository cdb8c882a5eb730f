// The run of the program on a console, from the first screen to its end.
#pragma once

#include <string>

#include "console/console.hpp"

namespace partseek {

struct ProgramEnd {
  int status;              // the exit status
  std::string reportLine;  // the failure line, when a failure ended the program
};

// Shows the title screen, then runs the menu loop until the user ends the
// program with 6, breaks off with
// Ctrl+C, or a run-time failure ends it with the report. The screen is left
// as the last operation left it.
ProgramEnd RunProgram(Console& console);

}  // namespace partseek
