#pragma once
// Window manager: a stack of up to 49 overlapping framed windows, each keeping the cells
// it covers.

#include <cstdint>

#include "colours.h"
#include "scr.h"

constexpr int kMaxWindows = 49;

// Selecting a window brings it to the front of the screen while this is 1; at 0 a selection
// only relinks the stack.
extern int16_t win_select_redraws;

int win_open(int top, int left, int bottom, int right, int fg, int bg, int style);
int win_close(int window);
void win_close_all();
int win_select(int window);
int win_title(int window, const char* text);
int win_goto(int window, int row, int column);
void win_puts(const char* text);
int win_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void win_puts_at(int window, int row, int column, const char* text);
int win_printf_at(int window, int row, int column, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void win_putc_at(int window, int row, int column, char character);
int win_clear(int window);
int win_scroll(int window, int direction, int lines);
void win_invert(int window, int row, int column, int count);
int win_read_text(int window, int row, int column, int count, char* buffer);
void win_color(int fg, int bg);
inline void win_color(Colours colours) { win_color(colours.fg, colours.bg); }
void win_set_attr(int window, int fg, int bg);
void win_clear_screen();
void win_text_mode(int columns);
int win_hide(int window);
int win_show(int window);
int win_move_to(int window, int top, int left);

// Further operations.
int win_move(int window, int direction, int steps);  // direction 0 up, 1 down, 2 left, 3 right
uint16_t win_read_cell(int window, int row, int column);
void win_invert_at(int row, int column, int count);              // absolute, screen attribute
void win_hline(int row, int column, char character, int count);  // along a row
void win_vline(int row, int column, char character, int count);  // down a column
// Keeps the text screen and sets the graphics mode of the same width, showing the picture
// kept by the last restore; on a display without graphics nothing happens.
void win_save_text_screen();
// Keeps the picture, sets text mode again and puts back the text screen and its cursor.
void win_restore_text_screen();
