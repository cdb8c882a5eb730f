// Goldens of the program's own screens as they wait for a reply, shared by
// the unit tests on the screen model and the end-to-end tests on a real
// terminal. Each reply given is typed into its field in 15 on 1, running on
// over whatever follows the field.
#pragma once

#include <string_view>

#include "tests/screen_picture.hpp"

namespace partseek::testing {

// The main menu, waiting at row 16, column 41.
ScreenPicture MainMenu(std::string_view reply = "");
// The notice after a reply that is no menu choice, waiting at row 13,
// column 59.
ScreenPicture InvalidSelectionNotice();
// Every cell a blank in 15 on 1, as the reply 6 leaves the screen.
ScreenPicture ClearedScreen();
// The title screen waiting at row 25, column 55, with the title bar (row 1)
// and the notice line (row 6 from column 21, 41 glyphs) as given.
ScreenPicture TitleScreen(std::string_view titleBar, std::string_view notice);

// Parameter entry's frame without a banner or a question, as a menu code
// that is no series leaves it.
ScreenPicture EntryFrame();
// The resistance question of the series 1 to 4, waiting at row 11, column
// 46.
ScreenPicture ResistanceQuestion(int series, std::string_view reply = "");
// The capacitor's unit question, waiting at row 11, column 37.
ScreenPicture UnitQuestion(std::string_view reply = "");
// The capacitor's value question once the unit is chosen, `unitWord`
// "picofarads" or "microfarads", waiting at row 11, column 50.
ScreenPicture CapacitanceQuestion(std::string_view unitWord, std::string_view reply = "");

// The result box of the series 1 to 5 drawn below `entry`, the entry screen
// as the accepted reply left it, with `shown` (the number and its unit) from
// the value field's second column, and the final prompt on row 25.
ScreenPicture ResultScreen(ScreenPicture entry, int series, std::string_view shown);

// Row 25 while the function-key line is shown.
inline constexpr std::string_view kFunctionKeyRow =
    "1       2       3       4       5       6       7       8       9       10";

}  // namespace partseek::testing
