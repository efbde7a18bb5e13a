#pragma once
// The BIOS video calls and retrace waits that the screen primitives and the direct console
// both make.

#include <cstdint>

namespace bios {

void set_cursor(int page, int row, int column);                  // 02h
void read_cursor(int page, int& row, int& column, uint16_t& shape);  // 03h
void set_cursor_shape(uint16_t shape);                           // 01h
void write_cells(int page, uint8_t character, uint8_t attribute, int count);  // 09h at the cursor
uint16_t read_cell(int page);                                    // 08h at the cursor
// 06h up or 07h down by lines (0 blanks) with blanks in the attribute.
void scroll(bool down, int lines, uint8_t attribute, int top, int left, int bottom, int right);
// 1130h: the rows of an EGA or VGA, 0 when there is none.
int font_rows();
// 00h and 0Fh.
void set_mode(int mode);
void read_mode(int& mode, int& columns, int& page);
// What the screen primitives and the direct console both learn of the display as they
// start: an EGA or VGA and its rows, the mode with its columns and page, and whether mode 7
// is on the monochrome adapter (the equipment word says so).
struct DisplayProbe {
  bool ega_vga = false;
  int rows = 0;  // with an EGA or VGA only
  int mode = 0, columns = 80, page = 0;
  bool monochrome = false;
};
DisplayProbe probe_display();
// The multitasker check: the segment it gives as the shadow of video memory, or segment
// itself when there is none.
uint16_t video_segment(uint16_t segment);
// Wait for the horizontal (bit 0 of 3DAh) or vertical (bit 3) retrace with interrupts off;
// RetraceWindow (cells.h) waits and turns them on again.
void wait_horizontal_retrace();
void wait_vertical_retrace();

}  // namespace bios
