// ShowTitleScreen: the title bar, the subtitle box and the description box,
// both with their shadows, and a wait for ENTER. The ENTER line on row 25
// scrolls everything drawn above it up by one row.
#include "app/frame_parts.hpp"
#include "app/screens.hpp"

namespace partseek {

namespace {

// The title begins at column 26 of the 80-column bar.
constexpr std::string_view kTitleBar =
    "                         PARTSEEK  -  standard values for parts                 ";
constexpr std::string_view kSubtitle = "   FIND STANDARED RESISTOR or CAPACITOR  ";
constexpr std::string_view kNotice = "  Free software: use, share and improve. ";
constexpr std::string_view kDescription[] = {
    "       This program finds the standared  ", " value for any given resistance.  You    ",
    " select to search for 1%, 5%, or 10%     ", " tolerances. This program will also find ",
    " a standared value potentometer for a    ", " given resistance, and a standard        ",
    " capacitor for any capacitance.          ",
};
constexpr std::string_view kPressEnter =
    "                            Press <ENTER> to continue.                          ";

// The subtitle and the notice stand in the first window, the description in
// the second.
constexpr Window kSubtitleWindow{5, 20, 8, 62};
constexpr Window kDescriptionWindow{11, 20, 19, 62};

static_assert(kTitleBar.size() == 80 && kTitleBar.find_first_not_of(' ') == 25);
static_assert(kSubtitle.size() == 41 && kNotice.size() == 41 && kPressEnter.size() == 80);
static_assert([] {
  for (std::string_view line : kDescription) {
    if (line.size() != 41) return false;
  }
  return true;
}());

}  // namespace

void ShowTitleScreen(Console& console) {
  TextScreen& screen = console.screen;

  screen.SetColors(1, 3);
  screen.ClearScreen();
  screen.SetColors(15, 1);
  console.PrintLineAt(2, 1, kTitleBar);
  console.PrintLineAt(6, 21, kSubtitle);
  console.PrintLineAt(7, 21, kNotice);

  screen.SetColors(14, 9);
  DrawBorder(console, kSubtitleWindow);
  DrawBorder(console, kDescriptionWindow);

  screen.SetColors(0, 0);
  DrawShadow(console, kSubtitleWindow);
  DrawShadow(console, kDescriptionWindow);

  screen.SetColors(15, 1);
  for (int i = 0; i < 7; ++i) console.PrintLineAt(12 + i, 21, kDescription[i]);
  console.PrintLineAt(25, 1, kPressEnter);
  screen.MoveCursor(25, 55);
  console.ReadLine("");
}

}  // namespace partseek
