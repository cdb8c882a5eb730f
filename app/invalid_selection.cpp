// ShowInvalidSelection: a blue screen saying the reply was not one of the
// six choices, and a wait for ENTER.
#include "app/screens.hpp"

namespace partseek {

void ShowInvalidSelection(Console& console) {
  TextScreen& screen = console.screen;
  screen.SetColors(15);
  screen.ClearScreen();
  screen.Beep();
  console.PrintLineAt(11, 18, "You must select 1, to 6 from the MAIN MENU");
  screen.MoveCursor(13, 18);
  console.ReadLine("Press <ENTER> to return to the MAIN MENU.");
}

}  // namespace partseek
