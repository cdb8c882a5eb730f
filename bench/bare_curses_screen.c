/* The yardstick for start-up: the least a program does to show one full
 * 80 x 25 coloured screen through curses, written in C so that it loads no
 * more than the C library and curses itself. partseek's start-up is judged
 * against it, that is against the terminal's and the library's own cost.
 * Its colours change from row to row, not from cell to cell, so that it
 * writes about as many bytes as partseek's title screen (some 2.5 KB, where
 * a colour change at every cell would take ten times that) and the two
 * differ in their start, not in the amount of output. */
#include <curses.h>
#include <locale.h>

int main(void) {
  setlocale(LC_ALL, "");
  SCREEN* screen = newterm(NULL, stdout, stdin);
  if (!screen) return 1;
  cbreak();
  noecho();
  start_color();
  for (short pair = 1; pair <= 8; ++pair) init_pair(pair, (short)(8 + pair % 8), (short)(pair % 8));
  for (int row = 0; row < 25; ++row) {
    attrset(COLOR_PAIR(1 + row % 8));
    for (int column = 0; column < 80; ++column) {
      mvaddch(row, column, (chtype)('A' + (row + column) % 26));
    }
  }
  mvaddstr(24, 60, "Press any key.");
  refresh();
  getch();
  endwin();
  delscreen(screen);
  return 0;
}
