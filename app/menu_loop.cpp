// RunMenuLoop: one pass after another, each from a cleared RunState: the
// main menu, then the work of the code typed there.
#include "app/screens.hpp"
#include "console/number_text.hpp"

namespace partseek {

void RunMenuLoop(Console& console, RunState& state) {
  for (;;) {
    ResetRunState(state);
    ShowMainMenu(console, state);
    state.menuCode = ParseNumber(state.selection);

    // Exact comparisons: 1.0 is 1, while 1.5, 0 and -1 are no choice.
    const double code = state.menuCode;
    if (code == 1 || code == 2 || code == 3 || code == 4 || code == 5) {
      const auto series = static_cast<SeriesKind>(static_cast<int>(code));
      EnterParameters(console, state);
      FindStandardValue(series, state);
      ShowResult(console, state);
    } else if (code == 6) {
      console.screen.ClearScreen();
      return;
    } else {
      ShowInvalidSelection(console);
    }
  }
}

}  // namespace partseek
