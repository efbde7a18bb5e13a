// Screen primitives over the PC's video memory and BIOS video service.

#include "scr.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "bios.h"
#include "cells.h"
#include "pc.h"
#include "winlib_testing.h"

// Draws, reads and moves character cells, by writing to video memory on monochrome and colour text
// displays and through the BIOS on the other kinds. scr_init must run first: it probes the display
// and fills scr, whose kind, segment and size the other functions read to choose their route and
// their limits. Cell functions take a row and column and refuse positions off the screen, while
// block copies take byte offsets and are clipped to video memory. Scrolling and frames take their
// colour from scr.attribute, so a caller sets that first.
DisplayState scr;

namespace {

std::vector<uint16_t> shadow;  // monochrome only: the screen while windows are reordered

// Frame characters (code page 437): top-left, horizontal, top-right, vertical, bottom-left,
// bottom-right.
constexpr std::array<std::array<uint8_t, 6>, 5> kFrames = {{
    {0, 0, 0, 0, 0, 0},
    {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9},
    {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC},
    {0xD6, 0xC4, 0xB7, 0xBA, 0xD3, 0xBD},
    {0xD5, 0xCD, 0xB8, 0xB3, 0xD4, 0xBE},
}};

bool direct() { return scr.kind == DisplayKind::monochrome || scr.kind == DisplayKind::colour; }

// Direct access on a colour adapter without EGA/VGA waits for the retrace.
bool waits() { return scr.kind == DisplayKind::colour && !scr.ega_vga; }

uint8_t* video() { return pc::memory(scr.segment); }
std::size_t video_size() { return pc::memory_size(scr.segment); }

// Clips a byte range of video memory; false when nothing of it lies inside.
bool clip_video(unsigned offset, unsigned& bytes) {
  if (!video() || offset >= video_size()) return false;
  // With 100 bytes left after offset, a request for 160 is cut to 100. The caller's count itself
  // is changed.
  bytes = static_cast<unsigned>(std::min<std::size_t>(bytes, video_size() - offset));
  return bytes > 0;
}

void put_cell(std::size_t offset, uint16_t cell) {
  // A cell is two bytes, so the second one must lie inside video memory too.
  if (offset + 1 < video_size()) write_video_cell(video() + offset, cell, waits());
}

bool on_screen(int row, int column) { return row >= 0 && row < scr.rows && column >= 0 && column < scr.columns; }

void bios_cursor(int row, int column) { bios::set_cursor(scr.page, row, column); }

// The BIOS keeps the current video mode at 0x49. Mode 7 is monochrome text, whose adapter has its
// own port.
uint16_t mode_port() { return pc::peekb(pc::kBiosDataSegment, 0x49) == 7 ? pc::kMonoModePort : pc::kColorModePort; }

// Moves one row of a rectangle by one cell and blanks the freed cell.
void shift_row(int row, int left, int right, bool to_left) {
  unsigned base = static_cast<unsigned>(row * scr.columns) * 2;
  // One cell fewer than the width moves: for columns 1 to 5 going left, 2 to 5 land on 1 to 4 (8
  // bytes) and column 5 is blanked.
  unsigned bytes = static_cast<unsigned>(right - left) * 2;
  unsigned from = base + static_cast<unsigned>(to_left ? left + 1 : left) * 2;
  unsigned to = base + static_cast<unsigned>(to_left ? left : left + 1) * 2;
  if (bytes) scr_copy_video(from, to, bytes);
  scr_put_cells(row, to_left ? right : left, ' ', scr.attribute, 1);
}

}  // namespace

// The vector is filled only when scr_init finds a monochrome display, so being empty stands for
// "no shadow here".
uint16_t* scr_shadow_copy() { return shadow.empty() ? nullptr : shadow.data(); }

void scr_out_of_memory() { out_of_memory("Insufficient memory : Windows"); }

void scr_init() {
  // A second call must not probe again: it would replace the start cursor that scr_cursor_restore
  // goes back to.
  if (scr.initialised) return;
  scr.initialised = true;

  const bios::DisplayProbe display = bios::probe_display();
  if (display.ega_vga) {
    // Without EGA/VGA the row count keeps its default of 25.
    scr.ega_vga = true;
    scr.rows = display.rows;
  }
  scr.columns = display.columns;
  int mode = display.mode;

  if (display.monochrome) {
    scr.kind = DisplayKind::monochrome;
    try {
      // 4096 bytes make 2048 cells, enough for the 2000 of an 80 by 25 screen.
      shadow.assign(kShadowBytes / 2, 0);
    } catch (const std::bad_alloc&) {
      scr_out_of_memory();
    }
  } else {
    // Mode 7 on a display not reported as monochrome is taken as mode 0, which makes the kind
    // colour below.
    if (mode == 7) mode = 0;
    scr.segment = pc::kColorSegment;
    if (mode <= 3) scr.kind = DisplayKind::colour;
    else if (mode <= 6) scr.kind = DisplayKind::graphics;
    else scr.kind = scr.rows == 43 ? DisplayKind::graphics : DisplayKind::other;
  }

  scr.segment = bios::video_segment(scr.segment);

  bios::read_cursor(scr.page, scr.start_row, scr.start_column, scr.start_shape);
  scr.cursor_row = scr.start_row;
  scr.cursor_column = scr.start_column;
}

void scr_put_cells(int row, int column, uint8_t character, uint8_t attribute, int count) {
  if (!on_screen(row, column) || count <= 0) return;
  int start = row * scr.columns + column;
  // The run is cut at the end of the screen, not of the row, so a long one continues on the next
  // row. At row 24, column 70 of an 80 by 25 screen, start is 1990 and at most 10 cells are
  // written. Callers that must stay on one row limit count themselves.
  count = std::min(count, scr.rows * scr.columns - start);
  if (direct()) {
    for (int i = 0; i < count; ++i) put_cell(static_cast<std::size_t>(start + i) * 2, make_cell(character, attribute));
    return;
  }
  // The BIOS writes at its cursor, so the cursor is moved there and afterwards returned to the
  // recorded position.
  bios_cursor(row, column);
  bios::write_cells(scr.page, character, attribute, count);
  bios_cursor(scr.cursor_row, scr.cursor_column);
}

uint16_t scr_get_cell(int row, int column) {
  // Off the screen the answer is a space in attribute 7.
  if (!on_screen(row, column)) return 0x0720;
  if (direct()) {
    std::size_t offset = static_cast<std::size_t>(row * scr.columns + column) * 2;
    return offset + 1 < video_size() ? read_video_cell(video() + offset, waits()) : 0;
  }
  bios_cursor(row, column);
  const uint16_t cell = bios::read_cell(scr.page);
  bios_cursor(scr.cursor_row, scr.cursor_column);
  return cell;
}

void scr_copy_in(unsigned offset, uint16_t* buffer, unsigned bytes) {
  // When the range is clipped, the tail of buffer keeps its old contents.
  if (!clip_video(offset, bytes)) return;
  RetraceWindow window(waits(), RetraceWindow::vertical);
  std::memcpy(buffer, video() + offset, bytes);
}

void scr_copy_out(unsigned offset, const uint16_t* buffer, unsigned bytes) {
  if (!clip_video(offset, bytes)) return;
  RetraceWindow window(waits(), RetraceWindow::vertical);
  std::memcpy(video() + offset, buffer, bytes);
}

void scr_copy_video(unsigned from, unsigned to, unsigned bytes) {
  // The second call starts from the count the first may have shortened, so the final count fits
  // both ranges.
  if (!clip_video(from, bytes) || !clip_video(to, bytes)) return;
  RetraceWindow window(waits(), RetraceWindow::vertical);
  std::memmove(video() + to, video() + from, bytes);  // overlap-safe either way
}

// Directions 0 and 1 move rows through the BIOS, 2 and 3 move columns left and right here, one
// cell per pass. With directions 0 and 1, zero lines blanks the whole rectangle, which the window
// code uses for clearing; with 2 and 3 it does nothing.
void scr_scroll(int top, int left, int bottom, int right, int direction, int lines) {
  if (!clamp_to_screen(top, left, bottom, right, scr.rows, scr.columns) || lines < 0) return;
  if (direction == 0 || direction == 1) {
    bios::scroll(direction == 1, std::min(lines, bottom - top + 1), scr.attribute, top, left, bottom, right);
    return;
  }
  if ((direction != 2 && direction != 3) || !direct()) return;
  // A plain colour card would show snow while so many cells move: the display is off meanwhile.
  if (waits()) scr_display_off();
  // After as many passes as there are columns the rectangle is blank, so more would change
  // nothing.
  for (int n = 0; n < std::min(lines, right - left + 1); ++n)
    for (int row = top; row <= bottom; ++row) shift_row(row, left, right, direction == 2);
  if (waits()) scr_display_on();
}

void scr_box(int top, int left, int bottom, int right, int style) {
  // An unknown style falls back to the first row, whose frame characters are all 0.
  const auto& f = kFrames[style >= 0 && style < static_cast<int>(kFrames.size()) ? style : 0];
  const int inner = right - left - 1;
  scr_put_cells(top, left, f[0], scr.attribute, 1);
  if (inner > 0) scr_put_cells(top, left + 1, f[1], scr.attribute, inner);
  scr_put_cells(top, right, f[2], scr.attribute, 1);
  for (int row = top + 1; row < bottom; ++row) {
    scr_put_cells(row, left, f[3], scr.attribute, 1);
    scr_put_cells(row, right, f[3], scr.attribute, 1);
  }
  scr_put_cells(bottom, left, f[4], scr.attribute, 1);
  if (inner > 0) scr_put_cells(bottom, left + 1, f[1], scr.attribute, inner);
  scr_put_cells(bottom, right, f[5], scr.attribute, 1);
  // The box just drawn becomes the current rectangle in scr. Height and width are distances, not
  // counts: rows 0 to 24 give height 24, and the last row inside the frame is height - 1.
  scr.top = top;
  scr.left = left;
  scr.bottom = bottom;
  scr.right = right;
  scr.height = bottom - top;
  scr.width = right - left;
}

uint8_t scr_inverted(uint8_t attribute) {
  // Bit 7 of an attribute is blink. A swap giving 0xE1 is turned into 0x69: the bit is cleared and
  // the foreground's bright bit set.
  uint8_t swapped = swapped_colours(attribute);
  // A bright foreground would become a blinking background: keep it bright instead.
  if (swapped & 0x80) swapped = static_cast<uint8_t>((swapped & 0x7F) | 0x08);
  return swapped;
}

void scr_invert_cells(int count) {
  const int row = scr.cursor_row;
  // Stops at the end of the row, since the loop walks columns of the cursor's row only. The
  // recorded cursor does not move.
  count = std::min(count, scr.columns - scr.cursor_column);
  for (int i = 0; i < count; ++i) {
    int column = scr.cursor_column + i;
    uint16_t cell = scr_get_cell(row, column);
    scr_put_cells(row, column, cell_character(cell), scr_inverted(cell_attribute(cell)), 1);
  }
}

void scr_goto(int row, int column) {
  // A refused position leaves both the record and the hardware cursor alone. win_invert_at
  // compares the record afterwards to detect this.
  if (!on_screen(row, column)) return;
  scr.cursor_row = row;
  scr.cursor_column = column;
  bios_cursor(row, column);
}

void scr_cursor_hide() { bios::set_cursor_shape(0x2000); }

void scr_cursor_size(int n) {
  const int k = n - 1;
  const int last = scr.kind == DisplayKind::colour ? 7 : 13;
  if (k < 0 || k > last) return;
  bios::set_cursor_shape(static_cast<uint16_t>((last - k) << 8 | last));
}

void scr_cursor_restore() {
  scr_goto(scr.start_row, scr.start_column);
  bios::set_cursor_shape(scr.start_shape);
}

void scr_set_page(int page) {
  if (scr.kind != DisplayKind::colour) return;
  pc::Regs r;
  r.ah = 0x05;
  r.al = static_cast<uint8_t>(page);
  pc::int10(r);
  // Later BIOS cursor calls use this page, so it must follow the page on display.
  scr.page = page;
}

void scr_set_mode(char letter, int columns) {
  if (scr.kind == DisplayKind::other || (scr.kind == DisplayKind::monochrome && !scr.ega_vga)) return;
  const bool text = letter == 't' || letter == 'T';
  const bool narrow = columns == 40;
  // Text is mode 1 or 3 and graphics mode 4 or 6, for 40 columns and otherwise.
  bios::set_mode(text ? (narrow ? 1 : 3) : (narrow ? 4 : 6));
  scr.kind = text ? DisplayKind::colour : DisplayKind::graphics;
  scr.segment = pc::kColorSegment;
  scr.columns = narrow ? 40 : 80;
  scr.page = 0;
  // The caller's drawing colour is lost here; win_text_mode sets it again after the call.
  scr.attribute = 7;
}

void scr_display_off() { pc::outportb(mode_port(), 0x25); }

// The BIOS keeps the mode register's current setting at 0x65, so switching off needs to save
// nothing.
void scr_display_on() { pc::outportb(mode_port(), pc::peekb(pc::kBiosDataSegment, 0x65)); }

// Clearing initialised along with the rest lets scr_init probe again.
void scr_reset_for_tests() {
  scr = DisplayState{};
  shadow.clear();
  shadow.shrink_to_fit();
}
