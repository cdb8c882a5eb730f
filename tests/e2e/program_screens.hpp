// The program's screens as the user sees them, built from their drawing
// steps, with the texts exactly as the screens write them.
#pragma once

#include <string>
#include <string_view>

#include "tests/e2e/expected_screen.hpp"

namespace partseek::e2e {

inline constexpr Colours kBrightWhiteOnBlue{15, 1};

// The main menu while it waits for the reply at row 16, column 41, with
// `reply` typed there in 15 on 1.
ExpectedScreen MainMenuScreen(std::string_view reply = "");
inline constexpr Cursor kMainMenuCursor{16, 41, true};

// The notice after a reply that is no menu choice, waiting at row 13,
// column 59.
ExpectedScreen InvalidSelectionScreen();
inline constexpr Cursor kInvalidSelectionCursor{13, 59, true};

// The whole screen blank blue, as the reply 6 leaves it.
ExpectedScreen ClearedScreen();

// Row 25 while the function-key line is shown: ten fields of 8 columns.
std::string FunctionKeyLine();

// The title screen while it waits for ENTER, with the title bar and the
// notice line of the upper box as given (80 and 41 characters).
ExpectedScreen TitleScreen(std::string_view titleBar, std::string_view noticeLine);

// The last line of the title screen, where it waits for ENTER at column 55.
inline constexpr std::string_view kTitlePrompt =
    "                            Press <ENTER> to continue.                          ";
inline constexpr Cursor kTitleCursor{25, 55, true};

inline constexpr std::string_view kHitAnyKey = "Hit any key to return to system";

// The parameter entry screens, by the menu code of their series (1 to 4 the
// resistance question, 5 the capacitance questions), each with `reply` typed
// in its field in 15 on 1.
ExpectedScreen ResistanceQuestionScreen(int series, std::string_view reply = "");
inline constexpr Cursor kResistanceCursor{11, 46, true};
ExpectedScreen UnitQuestionScreen(std::string_view reply = "");
inline constexpr Cursor kUnitCursor{11, 37, true};
// The value question once the unit is chosen: `unitWord` is "picofarads" or
// "microfarads".
ExpectedScreen CapacitanceValueScreen(std::string_view unitWord, std::string_view reply = "");
inline constexpr Cursor kCapacitanceValueCursor{11, 50, true};

// The result box drawn below the entry box of `entry`, which stays, with
// `shown` (number text and suffix, code page 437) from the value field's
// second column, and the final prompt on row 25 waiting at column 80.
ExpectedScreen ResultScreen(const ExpectedScreen& entry, int series, std::string_view shown);
inline constexpr Cursor kResultCursor{25, 80, true};

// `screen` after a line end on row 24 or 25: rows 2 to 24 one row up, row
// 24 blank in `colours`, row 25 unchanged.
ExpectedScreen ScrolledUp(const ExpectedScreen& screen, Colours colours);

// The request for room on a terminal smaller than the screen, alone at its
// top left: the size needed and the terminal's own on row 1, how to end the
// program on row 2, each cut at the terminal's width.
bool AsksForRoom(const Screen& pane);

}  // namespace partseek::e2e
