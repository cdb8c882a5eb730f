// RunMenuLoop: one pass after another, each from a cleared RunState: the
// main menu, then the work of the code typed there.
#include "app/menu_code.hpp"
#include "app/screens.hpp"
#include "console/number_text.hpp"

namespace partseek {

void RunMenuLoop(Console& console, RunState& state) {
  for (;;) {
    ResetRunState(state);
    ShowMainMenu(console, state);
    state.menuCode = ParseNumber(state.selection);

    if (const std::optional<SeriesKind> series = SeriesOfCode(state.menuCode)) {
      EnterParameters(console, state);
      FindStandardValue(*series, state);
      ShowResult(console, state);
    } else if (state.menuCode == kEndProgramCode) {
      console.screen.ClearScreen();
      return;
    } else {
      ShowInvalidSelection(console);
    }
  }
}

}  // namespace partseek
