#pragma once
// Direct console: output straight onto the whole screen at a cursor of its own.

#include <cstdint>

void con_open();
void con_close();
void con_move(int row, int column);
void con_flush();
void con_putc(char character);
void con_puts(const char* text);
int con_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void con_setattr(uint8_t attribute);
uint8_t con_getattr();
void con_clear_eol();
void con_clear_eos();
void con_box(int style, uint8_t attribute, int top, int left, int bottom, int right);
void con_fillbox(uint16_t cell, int top, int left, int bottom, int right);

// Further operations.
void con_scroll(int top, int left, int bottom, int right, int lines);  // lines < 0 scrolls down
uint16_t con_get_cell(int row, int column);
void con_put_cell(int row, int column, uint16_t cell);
void con_save_rect(int top, int left, int bottom, int right, uint16_t* buffer);
void con_restore_rect(int top, int left, int bottom, int right, const uint16_t* buffer);
void con_cursor_hide();
void con_cursor_show();
void con_set_cursor(int start_line, int end_line);
void con_reverse();  // attribute 70h
void con_normal();   // attribute 07h
int con_get_mode();
void con_set_mode(int mode);
