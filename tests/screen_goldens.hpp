// Goldens of the program's own screens that more than one test file
// checks: the finished main menu.
#pragma once

#include <string>
#include <string_view>

#include "console/text_screen.hpp"
#include "tests/golden_screen.hpp"

namespace partseek::testing {

// Row 1 of the main menu and of the screens after it.
inline constexpr std::string_view kHeader =
    "                  VORK - FIND STANDARED RESISTOR or CAPACITOR                   ";

// The main menu as it waits for the selection.
inline GoldenScreen FinishedMainMenu() {
  const std::string doubleLine(38, '\xcd');
  GoldenScreen menu(0, 3);
  menu.Paint(1, 1, kHeader, 15, 1)
      .Paint(5, 20, "\xc9" + doubleLine + "\xbb", 14, 9)
      .Paint(6, 20, "\xba               MAIN MENU              \xba", 14, 9)
      .Paint(7, 20, "\xc8" + doubleLine + "\xbc", 14, 9)
      .Fill(8, 17, 20, 59, ' ', 0, 7)
      .Paint(9, 20, "   (1) Find a standard 1% resistor.     ", 0, 7)
      .Paint(10, 20, "   (2) Find a standard 5% resistor.     ", 0, 7)
      .Paint(11, 20, "   (3) Find a standard 10% resistor.    ", 0, 7)
      .Paint(12, 20, "   (4) Find a standard potenteometer.   ", 0, 7)
      .Paint(13, 20, "   (5) Find a standard capacitor.       ", 0, 7)
      .Paint(14, 20, "   (6) End this program.                ", 0, 7)
      .Paint(16, 20, "       Selection is                     ", 0, 7)
      .Fill(16, 16, 40, 42, ' ', 15, 1)
      .Fill(6, 17, 60, 61, ' ', 0, 0)
      .Fill(18, 18, 22, 61, ' ', 0, 0)
      .Fill(kScrollBottom, kScrollBottom, 1, kColumns, ' ', 15, 1)
      .Paint(kRows, 1,
             "                 Make a selection from the MAIN MENU then <ENTER>.              ", 15,
             1);
  return menu;
}

}  // namespace partseek::testing
