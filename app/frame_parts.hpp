// What several screens draw alike: the header line of the main menu and
// parameter entry, and the windows of the title screen and the main menu,
// each with a double-line border and a shadow.
#pragma once

#include <string_view>

#include "console/console.hpp"

namespace partseek {

// The screens' texts are kept letter for letter as their users know them,
// misspellings included, on purpose: STANDARED here and on the title screen,
// standared and potentometer in the title screen's description,
// potenteometer in the main menu, agian in parameter entry's wait prompt.
inline constexpr std::string_view kHeader =
    "                  VORK - FIND STANDARED RESISTOR or CAPACITOR                   ";

// A window's first and last rows and columns.
struct Window {
  int top;
  int left;
  int bottom;
  int right;
};

// The double-line border on the window's outermost rows and columns, in the
// colours in force.
void DrawBorder(Console& console, const Window& window);

// Blanks in the colours in force, two columns wide right of the window from
// its second row down, and along the row below it from its third column.
void DrawShadow(Console& console, const Window& window);

}  // namespace partseek
