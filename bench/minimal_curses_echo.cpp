// The yardstick for the cost of an echoed key: a curses program that echoes
// each typed character on a line in partseek's reply colours (bright white
// on blue), the least a curses program writes for one.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) return 1;
  cbreak();
  noecho();
  start_color();
  init_pair(1, 15, COLOR_BLUE);
  bkgd(COLOR_PAIR(1) | ' ');
  attrset(COLOR_PAIR(1));
  mvaddstr(10, 26, "Selection is ");
  mvaddstr(24, 60, "Type q to end.");
  move(10, 39);
  refresh();
  for (int key = getch(); key != 'q' && key != ERR; key = getch()) {
    addch(static_cast<chtype>(key));
    refresh();
  }
  endwin();
  delscreen(screen);
  return 0;
}
