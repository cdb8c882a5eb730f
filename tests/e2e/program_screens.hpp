// The program's screens as the end-to-end tests meet them: the goldens
// shared with the unit tests, where the cursor waits on each, and the
// request for room on a terminal too small for them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/captured_picture.hpp"
#include "tests/e2e/screen_capture.hpp"
#include "tests/screen_goldens.hpp"

namespace partseek::e2e {

using testing::CapacitanceQuestion;
using testing::ClearedScreen;
using testing::InvalidSelectionNotice;
using testing::kFunctionKeyRow;
using testing::MainMenu;
using testing::ResistanceQuestion;
using testing::ResultScreen;
using testing::TitleScreen;
using testing::UnitQuestion;

inline constexpr Cursor kMainMenuCursor{16, 41, true};
inline constexpr Cursor kInvalidSelectionCursor{13, 59, true};
inline constexpr Cursor kTitleCursor{25, 55, true};
inline constexpr Cursor kResistanceCursor{11, 46, true};
inline constexpr Cursor kUnitCursor{11, 37, true};
inline constexpr Cursor kCapacitanceValueCursor{11, 50, true};
// The final prompt waits at column 80 of row 25.
inline constexpr Cursor kResultCursor{25, 80, true};

// Row 25 of the title screen, which waits right after it.
inline constexpr std::string_view kTitlePrompt =
    "                            Press <ENTER> to continue.";

inline constexpr std::string_view kHitAnyKey = "Hit any key to return to system";

// The request for room on a terminal smaller than the screen, alone at its
// top left: the size needed and the terminal's own on row 1, how to end the
// program on row 2, each cut at the terminal's width.
bool AsksForRoom(const Screen& pane);

// The report in the request's place once the program is ending on a
// terminal too small for the screen: its lines from the top left, each
// wrapped at the terminal's width, and the rows below them blank. The
// number of rows they take.
int EndingRows(const Screen& pane, const std::vector<std::string>& report);
bool ShowsEnding(const Screen& pane, const std::vector<std::string>& report);

}  // namespace partseek::e2e
