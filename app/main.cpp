// Program entry.
#include "console/text_screen.hpp"

int main() {
  partseek::TextScreen screen;
  screen.ClearScreen();
  return 0;
}
