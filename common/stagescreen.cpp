#include "stagescreen.h"

#include "cells.h"
#include "con.h"
#include "keyread.h"
#include "problem.h"
#include "scr.h"
#include "win.h"

void paintCells(int window, int row, int column, int count, Colours colours) {
  if (!win_select(window)) return;
  const uint8_t attribute = attribute_of(colours.fg, colours.bg);
  for (int i = 0; i < count; ++i) {
    const uint16_t cell = scr_get_cell(scr.top + row, scr.left + column + i);
    scr_put_cells(scr.top + row, scr.left + column + i, cell_character(cell), attribute, 1);
  }
}

void rewriteInColour(int window, int row, int column, int count, Colours colours) {
  char text[kLineSize * 2] = {};
  win_read_text(window, row, column, count, text);
  win_color(colours);
  win_puts_at(window, row, column, text);
}

int openInfoWindow(const char* title) {
  const int info = win_open(1, 1, 12, 60, kInfoWindow.fg, kInfoWindow.bg, 2);
  win_title(info, title);
  return info;
}

void closeAfterKey(int window) {
  win_color(kBodyText);
  read_key();
  win_close(window);
}

void drawKeyBar(uint8_t frameAttribute, int column, const char* keys) {
  con_open();
  con_box(2, frameAttribute, 24, 1, 24, 80);
  con_move(24, column);
  con_setattr(attribute_of(kLightGrey, kRed));
  con_puts(keys);
  con_close();
}

void showNothingToChoose(int right, const char* reason) {
  const int window = win_open(1, 1, 6, right, kHint.fg, kHint.bg, 1);
  win_goto(window, 1, 1);
  win_color(kBodyText);
  win_puts(reason);
  win_color(kHint);
  win_puts("\n Press any key to return to the menu.");
  read_key();
  win_close_all();
}
