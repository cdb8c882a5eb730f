// The whole program run on the screen model with a scripted keyboard. The
// script starts at the title screen: its first line is the reply there.
#pragma once

#include "app/program.hpp"
#include "tests/scripted_keyboard.hpp"

namespace partseek::testing {

struct ProgramRun {
  explicit ProgramRun(bool console = true) : keyboard(screen, console) {}

  // Runs the program to its end; the script must be complete.
  ProgramEnd Start() {
    Console console{screen, keyboard};
    return RunProgram(console);
  }

  TextScreen screen;
  ScriptedKeyboard keyboard;
};

}  // namespace partseek::testing
