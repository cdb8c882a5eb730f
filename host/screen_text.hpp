// The text form of the screen that redirected output writes: the 25 rows as
// lines of code page 437 glyphs in UTF-8, each without its trailing blanks,
// then a line holding a single form feed, so that a pager or a script can
// tell one screen from the next. Colours, the cursor and bells do not show.
#pragma once

#include <string>

#include "console/text_screen.hpp"

namespace partseek::host {

inline constexpr char kScreenEnd[] = "\f\n";

// Every row with its line end, then kScreenEnd.
std::string ScreenText(const TextScreen& screen);

}  // namespace partseek::host
