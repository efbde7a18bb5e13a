// Direct console: whole-screen output at a cursor of its own, straight into video memory
// where the mode has a text buffer, through the BIOS otherwise.

#include "con.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "bios.h"
#include "cells.h"
#include "pc.h"
#include "textflow.h"
#include "winlib_testing.h"

namespace {

// The cursor is held twice: row and column say where output goes next, hw_row and hw_column what
// the BIOS was last told. Output moves the first pair; con_flush brings the second into line.
struct Console {
  int rows = 25;
  int columns = 80;
  uint16_t segment = pc::kMonoSegment;
  int row = 0, column = 0;              // console cursor
  // Negative until con_open has read the real cursor; put and get then have no place to return it
  // to.
  int hw_row = -1, hw_column = -1;      // hardware cursor as last set
  uint16_t shape = 0, open_shape = 0;
  // Depth of nested hide calls; the cursor shows at 0.
  int hidden = 0;
  uint8_t attribute = 7;
  bool retrace = true;
  bool direct = false;
  int page = 0;
  bool open = false;
};
Console con;

// Per style: top-left, top-right, bottom-left, bottom-right, vertical, horizontal.
constexpr std::array<std::array<uint8_t, 6>, 5> kFrames = {{
    {0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xB3, 0xC4},
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xB3, 0xCD},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xBA, 0xC4},
}};

bool on_screen(int row, int column) { return row >= 0 && row < con.rows && column >= 0 && column < con.columns; }

void bios_cursor(int row, int column) { bios::set_cursor(con.page, row, column); }

// Two bytes a cell, row after row: row 1, column 2 of 80 columns is at offset 164. Null when the
// segment has no memory or the cell's two bytes don't both fit in it.
uint8_t* cell_address(int row, int column) {
  uint8_t* base = pc::memory(con.segment);
  std::size_t offset = static_cast<std::size_t>(row * con.columns + column) * 2;
  return base && offset + 1 < pc::memory_size(con.segment) ? base + offset : nullptr;
}

// Cells off the screen are dropped here, which is what lets boxes, fills and restored rectangles
// hang over its edges.
void put(int row, int column, uint16_t cell) {
  if (!on_screen(row, column)) return;
  if (con.direct) {
    if (uint8_t* p = cell_address(row, column)) write_video_cell(p, cell, con.retrace);
    return;
  }
  // The BIOS writes at the hardware cursor, so that is moved to the cell and then put back where
  // con_flush left it.
  bios_cursor(row, column);
  bios::write_cells(con.page, cell_character(cell), cell_attribute(cell), 1);
  if (con.hw_row >= 0) bios_cursor(con.hw_row, con.hw_column);
}

uint16_t get(int row, int column) {
  // Off the screen a cell reads as a space in attribute 7.
  if (!on_screen(row, column)) return 0x0720;
  if (con.direct) {
    const uint8_t* p = cell_address(row, column);
    return p ? read_video_cell(p, con.retrace) : 0x0720;
  }
  bios_cursor(row, column);
  const uint16_t cell = bios::read_cell(con.page);
  if (con.hw_row >= 0) bios_cursor(con.hw_row, con.hw_column);
  return cell;
}

uint16_t blank() { return make_cell(' ', con.attribute); }

// A negative count scrolls down. The count is held to the rectangle's height after clamping, so -5
// on rows 3 to 4 scrolls down by 2; 0 blanks the rectangle.
void bios_scroll(int top, int left, int bottom, int right, int lines) {
  if (!clamp_to_screen(top, left, bottom, right, con.rows, con.columns)) return;
  bios::scroll(lines < 0, std::min(lines < 0 ? -lines : lines, bottom - top + 1), con.attribute, top, left, bottom,
               right);
}

void new_line() {
  con.column = 0;
  // From row 24 of 25 the screen scrolls up by one and the row stays 24. The hardware cursor is
  // not touched.
  if (++con.row >= con.rows) {
    bios_scroll(0, 0, con.rows - 1, con.columns - 1, 1);
    con.row = con.rows - 1;
  }
}

}  // namespace

void con_open() {
  if (con.open) return;
  con.open = true;

  const bios::DisplayProbe display = bios::probe_display();
  // Without an EGA or VGA the row count stays at its default of 25 and the retrace waits stay on,
  // except in mode 7 below.
  if (display.ega_vga) {
    con.retrace = false;
    con.rows = display.rows;
  }
  con.columns = display.columns;
  con.page = display.page;
  con.segment = display.monochrome ? pc::kMonoSegment : pc::kColorSegment;
  if (display.mode == 7) con.retrace = false;
  con.direct = display.mode <= 3 || display.mode == 7;

  // Has to follow the choice of segment, since the multitasker is asked for the shadow of that
  // very segment.
  if (con.direct) con.segment = bios::video_segment(con.segment);

  // Output starts where the cursor already stands, and the shape found is kept for con_close to
  // put back.
  bios::read_cursor(con.page, con.hw_row, con.hw_column, con.open_shape);
  con.row = con.hw_row;
  con.column = con.hw_column;
  con.shape = con.open_shape;
}

void con_close() {
  // Flushed first, so that the visible cursor is left where the output ended.
  con_flush();
  bios::set_cursor_shape(con.open_shape);
  con.shape = con.open_shape;
  con.hidden = 0;
  con.open = false;
}

void con_move(int row, int column) {
  con.row = row;
  con.column = column;
}

// The BIOS is called only when the two cursors differ. A console cursor off the screen leaves the
// hardware one where it was.
void con_flush() {
  if (con.row == con.hw_row && con.column == con.hw_column) return;
  if (!on_screen(con.row, con.column)) return;
  bios_cursor(con.row, con.column);
  con.hw_row = con.row;
  con.hw_column = con.column;
}

void con_putc(char character) {
  // Columns from 0; a tab stops at the last column.
  text_output(static_cast<uint8_t>(character), con.column, {0, con.columns, false},
              [](uint8_t c) { put(con.row, con.column, make_cell(c, con.attribute)); }, new_line, sound_bell);
}

void con_puts(const char* text) {
  if (!text) return;
  for (const char* p = text; *p; ++p) con_putc(*p);
}

// Formats twice, first to measure and then into a string of that length, so output has no fixed
// limit. The first pass uses up args, hence the copy. A format error prints nothing and returns 0.
int con_printf(const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(static_cast<std::size_t>(std::max(n, 0)), '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  for (char c : text) con_putc(c);
  return std::max(n, 0);
}

void con_setattr(uint8_t attribute) { con.attribute = attribute; }

uint8_t con_getattr() { return con.attribute; }

void con_clear_eol() {
  // con_move takes any position, so a column left of the screen starts from 0. The console cursor
  // does not move.
  for (int c = std::max(con.column, 0); c < con.columns; ++c) put(con.row, c, blank());
}

void con_clear_eos() {
  con_clear_eol();
  // With the cursor above the screen, at row -1 say, this starts at row 0 and clears the whole
  // screen.
  for (int r = std::max(con.row + 1, 0); r < con.rows; ++r)
    for (int c = 0; c < con.columns; ++c) put(r, c, blank());
}

// The edges stop one cell short of the corners, which are put separately. An unknown style draws
// nothing, and the inside is left as it was.
void con_box(int style, uint8_t attribute, int top, int left, int bottom, int right) {
  if (style < 0 || style >= static_cast<int>(kFrames.size())) return;
  const auto& f = kFrames[style];
  auto cell = [attribute](uint8_t c) { return make_cell(c, attribute); };
  for (int c = left + 1; c < right; ++c) {
    put(top, c, cell(f[5]));
    put(bottom, c, cell(f[5]));
  }
  for (int r = top + 1; r < bottom; ++r) {
    put(r, left, cell(f[4]));
    put(r, right, cell(f[4]));
  }
  put(top, left, cell(f[0]));
  put(top, right, cell(f[1]));
  put(bottom, left, cell(f[2]));
  put(bottom, right, cell(f[3]));
}

void con_fillbox(uint16_t cell, int top, int left, int bottom, int right) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) put(r, c, cell);
}

void con_scroll(int top, int left, int bottom, int right, int lines) {
  bios_scroll(top, left, bottom, right, lines);
}

uint16_t con_get_cell(int row, int column) { return get(row, column); }

void con_put_cell(int row, int column, uint16_t cell) { put(row, column, cell); }

// The buffer needs (bottom - top + 1) * (right - left + 1) cells, row by row. Cells off the screen
// take their place in it too, so con_restore_rect with the same rectangle stays in step.
void con_save_rect(int top, int left, int bottom, int right, uint16_t* buffer) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) *buffer++ = get(r, c);
}

void con_restore_rect(int top, int left, int bottom, int right, const uint16_t* buffer) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) put(r, c, *buffer++);
}

void con_cursor_hide() {
  // Bit 5 of the start line turns the cursor off: shape 0607h goes out as 2007h. con.shape itself
  // is kept for con_cursor_show.
  if (con.hidden++ == 0) bios::set_cursor_shape(static_cast<uint16_t>(0x2000 | (con.shape & 0xFF)));
}

// Undoes one con_cursor_hide; the last one brings the shape back, and a call too many does
// nothing.
void con_cursor_show() {
  if (con.hidden > 0 && --con.hidden == 0) bios::set_cursor_shape(con.shape);
}

void con_set_cursor(int start_line, int end_line) {
  con.shape = static_cast<uint16_t>((start_line & 0xFF) << 8 | (end_line & 0xFF));
  if (!con.hidden) bios::set_cursor_shape(con.shape);
}

void con_reverse() { con.attribute = 0x70; }

void con_normal() { con.attribute = 0x07; }

int con_get_mode() {
  int mode, columns, page;
  bios::read_mode(mode, columns, page);
  return mode;
}

void con_set_mode(int mode) {
  bios::set_mode(mode);
  int page;
  // Read back, so that the columns and the choice of direct output follow the mode now in force.
  bios::read_mode(mode, con.columns, page);
  con.direct = mode <= 3 || mode == 7;
  // Setting a mode homes the hardware cursor. The console cursor keeps its place, so the next
  // con_flush sees the difference.
  con.hw_row = con.hw_column = 0;
}

void con_reset_for_tests() { con = Console{}; }
