#include "stagescreen.h"

#include "con.h"
#include "keyread.h"
#include "problem.h"
#include "scr.h"
#include "win.h"

void paintCells(int window, int row, int column, int count, int fg, int bg) {
  if (!win_select(window)) return;
  const auto attribute = static_cast<uint8_t>(fg + 16 * bg);
  for (int i = 0; i < count; ++i) {
    const uint16_t cell = scr_get_cell(scr.top + row, scr.left + column + i);
    scr_put_cells(scr.top + row, scr.left + column + i, cell & 0xFF, attribute, 1);
  }
}

void rewriteInColour(int window, int row, int column, int count, int fg, int bg) {
  char text[kLineSize * 2] = {};
  win_read_text(window, row, column, count, text);
  win_color(fg, bg);
  win_puts_at(window, row, column, text);
}

int openInfoWindow(const char* title) {
  const int info = win_open(1, 1, 12, 60, 15, 5, 2);
  win_title(info, title);
  return info;
}

void closeAfterKey(int window) {
  win_color(7, 1);
  read_key();
  win_close(window);
}

void drawKeyBar(uint8_t frameAttribute, int column, const char* keys) {
  con_open();
  con_box(2, frameAttribute, 24, 1, 24, 80);
  con_move(24, column);
  con_setattr(0x47);
  con_puts(keys);
  con_close();
}
