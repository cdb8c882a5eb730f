// The console the screens work on: the text screen and the keyboard that
// line input reads.
#pragma once

#include <string>
#include <string_view>

#include "console/keyboard.hpp"
#include "console/read_line.hpp"
#include "console/text_screen.hpp"

namespace partseek {

struct Console {
  TextScreen& screen;
  Keyboard& keyboard;

  std::string ReadLine(std::string_view prompt) {
    return partseek::ReadLine(screen, keyboard, prompt);
  }
  // MoveCursor, then PrintText with a line end: how the screens place texts.
  void PrintLineAt(int row, int column, std::string_view text) {
    screen.MoveCursor(row, column);
    screen.PrintText(text, true);
  }
};

}  // namespace partseek
