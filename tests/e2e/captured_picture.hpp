// What the terminal shows of the program's 25 x 80 screen, in the tests'
// screen notation: the captured glyphs as they are, the terminal's colours
// turned back into the program's text colours; and its comparison with a
// golden.
#pragma once

#include <optional>
#include <string>

#include "tests/e2e/screen_capture.hpp"
#include "tests/screen_goldens.hpp"
#include "tests/screen_picture.hpp"

namespace partseek::e2e {

using testing::ColourCheck;
using testing::ScreenPicture;

inline constexpr int kRows = ScreenPicture::kRows;
inline constexpr int kColumns = ScreenPicture::kColumns;

// How the terminal shows the sixteen text colours: with sixteen or more
// colours each has its own index; with eight, the bright ones are the base
// colour in bold; without colours, a bright foreground is bold and every
// background but black is reverse video.
enum class ColourDepth { kSixteen, kEight, kNone };

// The captured screen, which must be 80 x 25, as a picture. Where the
// terminal shows no text colour (its default colours, reverse video, a
// colour beyond the sixteen) the colour is Colours::kUnknown. Without
// colours, a cell's colours tell its look alone: 7 or 15 (bold) on 0 or 7
// (reverse video).
ScreenPicture PictureOf(const Screen& screen, ColourDepth depth = ColourDepth::kSixteen);

// The differences of the captured screen from `expected`, or nothing when
// they match: every glyph and, unless `check` is kNone, the colours the
// terminal shows (the background alone of a blank).
std::optional<std::string> ScreenDifferences(const Screen& actual, const ScreenPicture& expected,
                                             ColourDepth depth = ColourDepth::kSixteen,
                                             ColourCheck check = ColourCheck::kShownColours);

}  // namespace partseek::e2e
