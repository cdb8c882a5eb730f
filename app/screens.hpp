// The operations of one menu pass. Each draws through the console and
// exchanges values only through RunState.
#pragma once

#include "app/run_state.hpp"
#include "console/console.hpp"

namespace partseek {

void ShowTitleScreen(Console& console);
void ShowMainMenu(Console& console, RunState& state);
void ShowInvalidSelection(Console& console);
void EnterParameters(Console& console, RunState& state);
void FindStandardValue(SeriesKind series, RunState& state);
void ShowResult(Console& console, RunState& state);

// Runs menu passes until the user chooses 6, which clears the screen.
void RunMenuLoop(Console& console, RunState& state);

}  // namespace partseek
