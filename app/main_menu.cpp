// ShowMainMenu: the framed menu of the six choices with its shadow, and the
// reply read into selection. The hint line's line end on row 25 scrolls the
// header from row 2 up to row 1 before the frame is drawn.
#include "app/frame_parts.hpp"
#include "app/screens.hpp"
#include "console/text_ops.hpp"

namespace partseek {

namespace {

constexpr std::string_view kHint =
    "                 Make a selection from the MAIN MENU then <ENTER>.              ";
constexpr std::string_view kTitle = "               MAIN MENU              ";
constexpr std::string_view kChoices[] = {
    "   (1) Find a standard 1% resistor.     ", "   (2) Find a standard 5% resistor.     ",
    "   (3) Find a standard 10% resistor.    ", "   (4) Find a standard potenteometer.   ",
    "   (5) Find a standard capacitor.       ", "   (6) End this program.                ",
};
constexpr std::string_view kSelection = "       Selection is                     ";

// The bordered title on top of the menu's white window, the two under one
// shadow.
constexpr Window kTitleWindow{5, 20, 7, 59};
constexpr Window kMenuWindow{5, 20, 17, 59};

}  // namespace

void ShowMainMenu(Console& console, RunState& state) {
  TextScreen& screen = console.screen;

  screen.SetColors(0, 3);
  screen.ClearScreen();
  screen.SetColors(15, 1);
  console.PrintLineAt(2, 1, kHeader);
  console.PrintLineAt(25, 1, kHint);

  screen.SetColors(14, 9);
  DrawBorder(console, kTitleWindow);
  console.PrintLineAt(6, 21, kTitle);

  screen.SetColors(0, 7);
  for (int row = 8; row <= 17; ++row) console.PrintLineAt(row, 20, RepeatChar(40, ' '));
  screen.SetColors(0, 0);
  DrawShadow(console, kMenuWindow);

  screen.SetColors(0, 7);
  for (int i = 0; i < 6; ++i) console.PrintLineAt(9 + i, 20, kChoices[i]);
  console.PrintLineAt(16, 20, kSelection);

  screen.SetColors(15, 1);
  console.PrintLineAt(16, 40, RepeatChar(3, ' '));
  screen.MoveCursor(16, 41);
  state.selection = console.ReadLine("");
}

}  // namespace partseek
