// The program's one place that catches: a run-time failure or a break-off
// ends the run with its report.
#include "app/program.hpp"

#include "app/screens.hpp"
#include "console/failure_report.hpp"

namespace partseek {

ProgramEnd RunProgram(Console& console) {
  RunState state;
  try {
    ShowTitleScreen(console);
    RunMenuLoop(console, state);
    LeaveScreen(console.screen);
    return {0, {}};
  } catch (const RunTimeFailure& failure) {
    return {ReportRunTimeFailure(console.screen, console.keyboard, failure), FailureLine(failure)};
  } catch (const BreakOff&) {
    return {ReportBreakOff(console.screen, console.keyboard), {}};
  }
}

}  // namespace partseek
