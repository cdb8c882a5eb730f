// The yardstick for start-up: the least a curses program does to show one
// full 80 x 25 coloured screen, so partseek's start-up is judged against the
// terminal and library cost, not an absolute number.
#include <curses.h>

#include <clocale>
#include <cstdio>

int main() {
  std::setlocale(LC_ALL, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) return 1;
  cbreak();
  noecho();
  start_color();
  for (short pair = 1; pair <= 128; ++pair) init_pair(pair, pair % 16, (pair / 16) % 8);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      attrset(COLOR_PAIR(1 + (row * 80 + column) % 128));
      mvaddch(row, column, static_cast<chtype>('A' + (row + column) % 26));
    }
  }
  attrset(COLOR_PAIR(15));
  mvaddstr(24, 60, "Press any key.");
  refresh();
  getch();
  endwin();
  delscreen(screen);
  return 0;
}
