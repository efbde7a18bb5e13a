#pragma once
// Screen primitives: the display found at start, character cells, block copies, scrolling,
// frames, the cursor, the video page and the display mode.

#include <cstdint>

enum class DisplayKind { monochrome, colour, graphics, other };

// The display state of this program (set by scr_init, window bounds kept by the window manager).
struct DisplayState {
  DisplayKind kind = DisplayKind::monochrome;
  uint16_t segment = 0xB000;
  int rows = 25;
  int columns = 80;
  bool ega_vga = false;
  int page = 0;
  uint8_t attribute = 7;
  int cursor_row = 0, cursor_column = 0;   // hardware cursor as last set
  int start_row = 0, start_column = 0;     // found by scr_init, restored at the end
  uint16_t start_shape = 0;
  // The current window, used by window text output.
  int top = 0, left = 0, bottom = 24, right = 79;
  int height = 24, width = 79;
  int row = 1, column = 1;
  bool initialised = false;
};
extern DisplayState scr;

void scr_init();
void scr_put_cells(int row, int column, uint8_t character, uint8_t attribute, int count);
uint16_t scr_get_cell(int row, int column);
void scr_copy_in(unsigned offset, uint16_t* buffer, unsigned bytes);   // video -> buffer
void scr_copy_out(unsigned offset, const uint16_t* buffer, unsigned bytes);  // buffer -> video
void scr_copy_video(unsigned from, unsigned to, unsigned bytes);
void scr_scroll(int top, int left, int bottom, int right, int direction, int lines);
void scr_box(int top, int left, int bottom, int right, int style);
void scr_invert_cells(int count);
void scr_goto(int row, int column);
void scr_cursor_hide();
void scr_cursor_size(int n);
void scr_cursor_restore();
void scr_set_page(int page);
void scr_set_mode(char letter, int columns);
void scr_display_off();
void scr_display_on();

// The shadow copy of the screen on monochrome (nullptr on other displays).
constexpr unsigned kShadowBytes = 4096;
uint16_t* scr_shadow_copy();
// "Insufficient memory : Windows" on standard output, then the program ends with code 1.
[[noreturn]] void scr_out_of_memory();
// An attribute with foreground and background exchanged; a bright foreground stays bright.
uint8_t scr_inverted(uint8_t attribute);
