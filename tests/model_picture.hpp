// The screen model as the picture the tests compare with their goldens: its
// text exactly as the redirected output writes it, its colours cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/text_screen.hpp"
#include "host/screen_text.hpp"
#include "tests/screen_picture.hpp"

namespace partseek::testing {

// Throws std::invalid_argument when the text is not in the redirected form.
inline ScreenPicture PictureOf(const TextScreen& screen) {
  std::string text = host::ScreenText(screen);
  const std::string_view end = host::kScreenEnd;
  if (!text.ends_with(end)) throw std::invalid_argument("the screen text ends without a form feed");
  text.resize(text.size() - end.size());
  ScreenPicture picture = ScreenPicture::OfText(text);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      picture.Set(row, column, picture.Glyph(row, column),
                  {cell.foreground + (cell.blink ? 16 : 0), cell.background});
    }
  }
  return picture;
}

// The model against its golden, colours of blanks included.
inline ::testing::AssertionResult Shows(const TextScreen& screen, const ScreenPicture& golden) {
  return SameScreen(golden, PictureOf(screen));
}

}  // namespace partseek::testing
