// Goldens of the program's own screens that more than one test file
// checks: the finished main menu, and parameter entry as it asks for a
// value, also as it stands after the scrolls of the result screen.
#pragma once

#include <string>
#include <string_view>

#include "console/text_screen.hpp"
#include "tests/golden_screen.hpp"

namespace partseek::testing {

// Row 1 of the main menu and of the screens after it.
inline constexpr std::string_view kHeader =
    "                  VORK - FIND STANDARED RESISTOR or CAPACITOR                   ";
// Row 25 while parameter entry asks.
inline constexpr std::string_view kEntryFooter =
    "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ";

// The banner over the entry box of each series.
inline constexpr std::string_view kOnePercentBanner = "        1% RESISTOR STANDARD        ";
inline constexpr std::string_view kFivePercentBanner = "        5% RESISTOR STANDARD        ";
inline constexpr std::string_view kTenPercentBanner = "       10% RESISTOR STANDARD        ";
inline constexpr std::string_view kPotentiometerBanner = "       POTENTIOMETER STANDARD       ";
inline constexpr std::string_view kCapacitorBanner = "            CAPACITOR STANDARD           ";

inline constexpr std::string_view kResistanceLabel = " Resistance (in ohms)=              ";
inline constexpr std::string_view kCapacitanceLabel = " Capacitance (in            )=           ";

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

// Parameter entry's frame after the footer's scroll, with the banner at row
// 9 when the series has one; then `scrolls` further scrolls of rows 1 to 24,
// each bringing in a blank row in 15 on 1.
inline GoldenScreen EntryFrame(std::string_view banner = {}, int bannerColumn = 22,
                               int scrolls = 0) {
  GoldenScreen golden(0, 3);
  Scrolled frame(golden, scrolls);
  frame.Paint(1, 1, kHeader, 15, 1);
  if (!banner.empty()) frame.Paint(9, bannerColumn, banner, 15, 1);
  golden.Fill(kScrollBottom - scrolls, kScrollBottom, 1, kColumns, ' ', 15, 1)
      .Paint(kRows, 1, kEntryFooter, 15, 1);
  return golden;
}

// A resistor series asking for the resistance.
inline GoldenScreen ResistanceEntry(std::string_view banner, int scrolls = 0) {
  GoldenScreen golden = EntryFrame(banner, 22, scrolls);
  Scrolled(golden, scrolls)
      .Fill(10, 12, 22, 57, ' ', 0, 7)
      .Paint(11, 22, kResistanceLabel, 0, 7)
      .Fill(11, 11, 45, 55, ' ', 15, 1);
  return golden;
}

// The capacitor asking for the value in the unit chosen.
inline GoldenScreen ValueEntry(std::string_view unitWord, int scrolls = 0) {
  GoldenScreen golden = EntryFrame(kCapacitorBanner, 19, scrolls);
  Scrolled(golden, scrolls)
      .Fill(10, 12, 19, 59, ' ', 0, 7)
      .Paint(11, 19, kCapacitanceLabel, 0, 7)
      .Paint(11, 36, unitWord, 0, 7)
      .Fill(11, 11, 49, 58, ' ', 15, 1);
  return golden;
}

}  // namespace partseek::testing
