// Window manager: a stack of overlapping framed windows over the screen primitives.

#include "win.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "bios.h"
#include "cells.h"
#include "pc.h"
#include "textflow.h"
#include "winlib_testing.h"

// Keeps overlapping windows as a stack linked by table index, with slot 0 standing for the bare
// screen and the current window on top. Each open window owns a buffer of cells: opening fills it
// with what the window covers, closing writes it back, and hiding, showing or reordering swaps it
// with the screen. Calls that work on a given window mostly go through win_select first, which
// brings it to the top. The current window's geometry, text cursor and attribute live in scr, so
// the cursor must be stored in the table before another window takes over. In a graphics mode most
// calls do nothing.
int16_t win_select_redraws = 1;

namespace {

// A hidden window still occupies its slot. Only shown windows are linked into the stack and can be
// selected.
enum State : uint8_t { kFree = 0, kShown = 1, kHidden = 2 };

// below and above are table indices: 0 in below means the bare screen, 0 in above means nothing
// lies on top. row and column count from the frame's corner, so 1, 1 is the first cell inside.
// saved holds the cells beneath a shown window, but the window's own picture while it is hidden.
struct Window {
  uint8_t state = kFree;
  uint8_t below = 0;
  uint8_t above = 0;
  int16_t top = 0, left = 0, bottom = 0, right = 0;
  int16_t row = 0, column = 0;
  int16_t style = 0;
  uint8_t text_attr = 7;
  uint8_t frame_attr = 7;
  std::vector<uint16_t> saved;
};

// Slot 0 is never handed out: its above link points at the lowest shown window.
constexpr int kTableSize = kMaxWindows + 1;
std::array<Window, kTableSize> table;
int current = 0;
// The attribute of the bare screen, brought back when no window is left.
uint8_t screen_attr = 7;
constexpr int kFormatSize = 512;
char format_buffer[kFormatSize];
// exchange parks one window row here, so a window may be at most 256 cells wide.
std::array<uint16_t, 256> row_buffer;
bool on_shadow = false;  // exchanges work on the monochrome shadow copy during a select

// Title brackets by frame style: left at 2 * style, right at 2 * style + 1.
constexpr uint8_t kBrackets[] = {'[', ']', 0xB4, 0xC3, 0xB5, 0xC6, 0xB4, 0xC3, 0xB5, 0xC6};
constexpr int kFrameStyles = 5;

bool graphics() { return scr.kind == DisplayKind::graphics; }

bool shown(int w) { return w >= 1 && w < kTableSize && table[w].state == kShown; }

unsigned offset_of(int row, int column) { return static_cast<unsigned>(row * scr.columns + column) * 2; }

// Must run before current changes or scr is loaded from another window; otherwise the text
// position of the window being left is lost.
void store_cursor() {
  if (current) {
    table[current].row = static_cast<int16_t>(scr.row);
    table[current].column = static_cast<int16_t>(scr.column);
  }
}

void load_geometry(const Window& e) {
  scr.top = e.top;
  scr.left = e.left;
  scr.bottom = e.bottom;
  scr.right = e.right;
  scr.height = e.bottom - e.top;
  scr.width = e.right - e.left;
  scr.row = e.row;
  scr.column = e.column;
}

// Turns the window-relative text position into a screen position. One off the screen is ignored by
// scr_goto, and the hardware cursor stays where it was.
void hardware_cursor() { scr_goto(scr.top + scr.row, scr.left + scr.column); }

void restore_bare_screen() {
  scr.attribute = screen_attr;
  scr_cursor_restore();
}

// Makes w the current window (0: the bare screen) with its geometry, attribute and cursor.
void become_current(int w) {
  current = w;
  if (!w) {
    restore_bare_screen();
    return;
  }
  load_geometry(table[w]);
  scr.attribute = table[w].text_attr;
  hardware_cursor();
}

void allocate(std::vector<uint16_t>& buffer, std::size_t cells) {
  try {
    buffer.resize(cells);
  } catch (const std::bad_alloc&) {
    scr_out_of_memory();
  }
}

void release(Window& e) {
  // clear alone would keep the memory, so the vector is also asked to shrink.
  e.saved.clear();
  e.saved.shrink_to_fit();
}

int cells_across(const Window& e) { return e.right - e.left + 1; }

// A window-relative position on the window's frame or inside it.
bool within(const Window& e, int row, int column) {
  return row >= 0 && row <= e.bottom - e.top && column >= 0 && column <= e.right - e.left;
}

void read_row(unsigned offset, uint16_t* to, unsigned bytes) {
  if (!on_shadow) return scr_copy_in(offset, to, bytes);
  // Offsets count bytes while the shadow holds 16-bit cells, hence the cast. A row that would pass
  // the end of the shadow is skipped whole.
  if (offset + bytes <= kShadowBytes) std::memcpy(to, reinterpret_cast<uint8_t*>(scr_shadow_copy()) + offset, bytes);
}

void write_row(unsigned offset, const uint16_t* from, unsigned bytes) {
  if (!on_shadow) return scr_copy_out(offset, from, bytes);
  if (offset + bytes <= kShadowBytes) std::memcpy(reinterpret_cast<uint8_t*>(scr_shadow_copy()) + offset, from, bytes);
}

// Swaps the window's buffer with the screen cells of its rectangle, row by row.
void exchange(Window& e) {
  const int across = cells_across(e);
  const unsigned bytes = static_cast<unsigned>(across) * 2;
  for (int row = e.top; row <= e.bottom; ++row) {
    uint16_t* line = e.saved.data() + static_cast<std::size_t>(row - e.top) * across;
    std::copy(line, line + across, row_buffer.begin());
    read_row(offset_of(row, e.left), line, bytes);
    write_row(offset_of(row, e.left), row_buffer.data(), bytes);
  }
}

// Must run before the frame is drawn, or the buffer would keep the window's own cells instead of
// those beneath it.
void save_under(Window& e) {
  const int across = cells_across(e);
  allocate(e.saved, static_cast<std::size_t>(across) * (e.bottom - e.top + 1));
  for (int row = e.top; row <= e.bottom; ++row)
    scr_copy_in(offset_of(row, e.left), e.saved.data() + static_cast<std::size_t>(row - e.top) * across,
                static_cast<unsigned>(across) * 2);
}

// Right only while the window is on top: otherwise it would paint over windows above it.
void put_back(const Window& e) {
  const int across = cells_across(e);
  for (int row = e.top; row <= e.bottom; ++row)
    scr_copy_out(offset_of(row, e.left), e.saved.data() + static_cast<std::size_t>(row - e.top) * across,
                 static_cast<unsigned>(across) * 2);
}

// Blanks the inside of a rectangle in the attribute given.
void blank_inside(int top, int left, int bottom, int right, uint8_t attribute) {
  // Needs at least one row and one column between the frame lines; rows 5 and 6 have nothing
  // between them.
  if (bottom - top < 2 || right - left < 2) return;
  const uint8_t drawing = scr.attribute;
  scr.attribute = attribute;
  // Zero lines makes the scroll blank the whole rectangle. It uses scr.attribute, which is why
  // that is switched around the call.
  scr_scroll(top + 1, left + 1, bottom - 1, right - 1, 0, 0);
  scr.attribute = drawing;
}

// The frame takes scr.attribute, only the inside takes the parameter, so the caller sets
// scr.attribute beforehand.
void frame_and_blank(int top, int left, int bottom, int right, int style, uint8_t attribute) {
  scr_box(top, left, bottom, right, style);
  blank_inside(top, left, bottom, right, attribute);
}

// Follows the above links until one is 0. Starting from 0 it finds the top of the whole stack, or
// returns 0 when no window is shown.
int top_of_stack(int from) {
  while (table[from].above) from = table[from].above;
  return from;
}

struct BackPage {
  int number;
  unsigned offset;
};

// Each offset is the page number times the page size. An 80 by 25 screen takes 4000 bytes and fits
// in 4096; a 40 by 25 one takes 2000 and fits in 2048.
BackPage back_page() {
  if (scr.rows > 25) return {2, 2 * 6912};
  return scr.columns == 40 ? BackPage{7, 7 * 2048} : BackPage{3, 3 * 4096};
}

// Shows a copy of the screen on a back page (colour) or takes the screen into the shadow
// copy (monochrome), so the user sees one change instead of every exchange.
void begin_reorder() {
  if (scr.kind == DisplayKind::colour) {
    const unsigned bytes = static_cast<unsigned>(scr.columns * scr.rows) * 2;
    const BackPage back = back_page();
    // Without EGA/VGA each block waits for its own retrace, so the copy goes in small pieces: 4000
    // bytes make 16 blocks of 250.
    const unsigned block = scr.ega_vga ? bytes : 250;
    for (unsigned done = 0; done < bytes; done += block)
      scr_copy_video(done, back.offset + done, std::min(block, bytes - done));
    // The exchanges that follow still write at the start of video memory, which is page 0 and now
    // out of sight.
    scr_set_page(back.number);
  } else if (scr.kind == DisplayKind::monochrome && scr_shadow_copy()) {
    scr_copy_in(0, scr_shadow_copy(), kShadowBytes);
    // From here read_row and write_row work on the shadow until end_reorder clears this.
    on_shadow = true;
  }
}

void end_reorder() {
  if (scr.kind == DisplayKind::colour) {
    scr_set_page(0);
  } else if (on_shadow) {
    // The finished shadow is copied out in one go, with the display off meanwhile.
    on_shadow = false;
    scr_display_off();
    scr_copy_out(0, scr_shadow_copy(), kShadowBytes);
    scr_display_on();
  }
}

// Takes windows off from the top down to w, then puts back all but w, and w last. With 1, 2, 3
// stacked and w = 1, the exchanges run 3, 2, 1, then 2, 3, 1, so each buffer ends up with the
// cells now beneath its window. w must not already be on top; win_select sees to that.
void bring_to_front(int w) {
  Window& e = table[w];
  const int lower = e.below, upper = e.above, top = top_of_stack(w);
  begin_reorder();
  table[lower].above = static_cast<uint8_t>(upper);
  for (int k = top; k != w; k = table[k].below) exchange(table[k]);
  // Only after the loop above, which reaches w through this very link.
  table[upper].below = static_cast<uint8_t>(lower);
  exchange(e);
  for (int k = upper; k != 0; k = table[k].above) exchange(table[k]);
  exchange(e);
  // Only after the upward loop, which ends at the old top because its above is still 0.
  table[top].above = static_cast<uint8_t>(w);
  e.below = static_cast<uint8_t>(top);
  e.above = 0;
  current = w;
  load_geometry(e);
  scr.attribute = e.text_attr;
  end_reorder();
  // After end_reorder, because the cursor is set on scr.page, which is the back page until then.
  hardware_cursor();
}

// Changes the links alone: no cell moves and no buffer is swapped, so the picture stays as it was.
void relink_to_top(int w) {
  Window& e = table[w];
  const int lower = e.below, upper = e.above;
  table[lower].above = static_cast<uint8_t>(upper);
  table[upper].below = static_cast<uint8_t>(lower);
  const int top = top_of_stack(upper);
  table[top].above = static_cast<uint8_t>(w);
  e.below = static_cast<uint8_t>(top);
  e.above = 0;
  become_current(w);
}

// Text output at the current window's cursor.
void new_line() {
  scr.column = 1;
  // Rows inside run from 1 to height - 1. In a window of height 4, a new line on row 3 reaches 4,
  // so the inside scrolls up by one and the cursor stays on row 3.
  if (++scr.row >= scr.height) {
    if (scr.height >= 2 && scr.width >= 2) scr_scroll(scr.top + 1, scr.left + 1, scr.bottom - 1, scr.right - 1, 0, 1);
    scr.row = scr.height - 1;
  }
}

void put_glyph(uint8_t c) {
  const int row = scr.top + scr.row, column = scr.left + scr.column;
  // Inside the window's own rectangle only: cells outside it would not be restored on close.
  if (scr.row >= 0 && scr.row <= scr.height && scr.column >= 0 && scr.column <= scr.width)
    scr_put_cells(row, column, c, scr.attribute, 1);
}

void put_char(uint8_t c) {
  // Columns from 1 inside the frame; a tab past the last column begins a new line.
  text_output(c, scr.column, {1, scr.width, true}, put_glyph, new_line, sound_bell);
  hardware_cursor();
}

}  // namespace

// Returns the slot number, or 0 when the window is refused or no slot is free. Hidden windows
// count against the slots.
int win_open(int top, int left, int bottom, int right, int fg, int bg, int style) {
  if (graphics() || bottom - top < 2) return 0;
  // Every window lies on the screen, so no output through it can leave video memory.
  if (top < 0 || left < 0 || bottom >= scr.rows || right >= scr.columns || right < left) return 0;
  store_cursor();
  int w = 1;
  while (w < kTableSize && table[w].state != kFree) ++w;
  if (w == kTableSize) return 0;

  Window& e = table[w];
  e.state = kShown;
  e.below = static_cast<uint8_t>(current);
  // The current window is the top of the stack, so the new one links directly onto it; with none
  // open this is slot 0.
  table[current].above = static_cast<uint8_t>(w);
  e.above = 0;
  e.top = static_cast<int16_t>(top);
  e.left = static_cast<int16_t>(left);
  e.bottom = static_cast<int16_t>(bottom);
  e.right = static_cast<int16_t>(right);
  e.row = e.column = 1;
  // Styles that differ by 16 share a frame: 18 is stored as 2.
  e.style = static_cast<int16_t>(style >= 0 ? style % 16 : 0);
  e.text_attr = e.frame_attr = attribute_of(fg, bg);
  save_under(e);

  current = w;
  scr.attribute = e.text_attr;
  // Styles below 16 explode the window from its centre, but the steps follow one another
  // without delay, each inside the next: no frame of the terminal can show one but the
  // last, the full window, which is drawn as the other styles are.
  frame_and_blank(top, left, bottom, right, e.style, e.text_attr);
  // scr_box has set the rectangle but not the text position, which comes from the table entry.
  load_geometry(e);
  hardware_cursor();
  return w;
}

// Returns 1 when the window is current afterwards. Hidden, free and out-of-range numbers give 0,
// so callers need no check of their own.
int win_select(int window) {
  if (graphics()) return window == current && current ? 1 : 0;
  store_cursor();
  if (!shown(window)) return 0;
  if (window == current) return 1;
  if (win_select_redraws) bring_to_front(window);
  else relink_to_top(window);
  return 1;
}

int win_close(int window) {
  if (graphics()) return window == current && current ? 1 : 0;
  // The window has to be on top before its buffer is written back.
  if (!win_select(window)) return 0;
  Window& e = table[window];
  put_back(e);
  const int below = e.below;
  release(e);
  e.state = kFree;
  e.below = e.above = 0;
  table[below].above = 0;
  become_current(below);
  // This is the window that takes over, 0 when only the bare screen remains.
  return current;
}

void win_close_all() {
  if (graphics()) return;
  while (current) win_close(current);
  for (Window& e : table)  // hidden windows are off the screen: only their buffers go
    if (e.state == kHidden) e = Window{};
  table[0].above = 0;
  restore_bare_screen();
}

int win_title(int window, const char* text) {
  if (graphics() || !win_select(window)) return 0;
  const Window& e = table[window];
  // For left 10 and right 30, room is 18. A text of 5 starts at 9 - 2 = 7: bracket at 7, text at 8
  // to 12, bracket at 13. Text over 16 characters is cut.
  const int room = e.right - e.left - 2;
  const int shown_length = std::clamp(static_cast<int>(std::strlen(text ? text : "")), 0, std::max(room - 2, 0));
  const int start = std::max(room / 2 - shown_length / 2, 1);  // a narrow frame keeps its corner
  const int style = e.style < kFrameStyles ? e.style : 0;
  int column = start;
  auto put = [&](uint8_t c) {
    if (column >= 1 && column < e.right - e.left) scr_put_cells(e.top, e.left + column, c, e.frame_attr, 1);
    ++column;
  };
  put(kBrackets[2 * style]);
  for (int i = 0; i < shown_length; ++i) put(static_cast<uint8_t>(text[i]));
  put(kBrackets[2 * style + 1]);
  scr.attribute = e.text_attr;
  hardware_cursor();
  return 1;
}

// The position is not checked against the window here; put_glyph drops characters that fall
// outside it.
int win_goto(int window, int row, int column) {
  if (graphics() || !win_select(window)) return 0;
  scr.row = row;
  scr.column = column;
  hardware_cursor();
  return 1;
}

void win_puts(const char* text) {
  if (graphics() || !current || !text) return;
  for (const char* p = text; *p; ++p) put_char(static_cast<uint8_t>(*p));
}

namespace {

// Formats into the bounded buffer; longer output is cut at its end.
int format(const char* fmt, va_list args) {
  // vsnprintf returns the length the full text would have had, so it is limited to the 511
  // characters that fit.
  const int n = std::vsnprintf(format_buffer, kFormatSize, fmt, args);
  if (n < 0) {
    format_buffer[0] = '\0';
    return 0;
  }
  return std::min(n, kFormatSize - 1);
}

}  // namespace

int win_printf(const char* fmt, ...) {
  if (graphics()) return 0;
  va_list args;
  va_start(args, fmt);
  const int n = format(fmt, args);
  va_end(args);
  win_puts(format_buffer);
  return n;
}

void win_puts_at(int window, int row, int column, const char* text) {
  if (win_goto(window, row, column)) win_puts(text);
}

int win_printf_at(int window, int row, int column, const char* fmt, ...) {
  if (graphics()) return 0;
  // -1 tells a window that cannot be selected from an empty text, which gives 0.
  if (!win_goto(window, row, column)) return -1;
  va_list args;
  va_start(args, fmt);
  const int n = format(fmt, args);
  va_end(args);
  win_puts(format_buffer);
  return n;
}

void win_putc_at(int window, int row, int column, char character) {
  if (win_goto(window, row, column)) put_char(static_cast<uint8_t>(character));
}

int win_clear(int window) {
  if (graphics() || !win_select(window)) return 0;
  const Window& e = table[window];
  blank_inside(e.top, e.left, e.bottom, e.right, e.text_attr);
  scr.row = scr.column = 1;
  hardware_cursor();
  return 1;
}

int win_scroll(int window, int direction, int lines) {
  if (graphics()) return window == current && current ? 1 : 0;
  if (!win_select(window)) return 0;
  const Window& e = table[window];
  if (e.bottom - e.top < 2 || e.right - e.left < 2) return 1;
  const uint8_t drawing = scr.attribute;
  // win_color may have changed the drawing attribute, so the freed cells take the window's own
  // one.
  scr.attribute = e.text_attr;
  scr_scroll(e.top + 1, e.left + 1, e.bottom - 1, e.right - 1, direction, lines);
  scr.attribute = drawing;
  return 1;
}

void win_invert(int window, int row, int column, int count) {
  if (graphics() || !win_select(window)) return;
  const Window& e = table[window];
  if (!within(e, row, column)) return;
  // scr_invert_cells starts at the hardware cursor, which is moved for this and then returned to
  // the text position.
  scr_goto(e.top + row, e.left + column);
  // The right frame column is the last one allowed: with left 10, right 30 and column 18, at most
  // 3 cells are inverted.
  scr_invert_cells(std::min(count, e.right - e.left + 1 - column));
  hardware_cursor();
}

int win_read_text(int window, int row, int column, int count, char* buffer) {
  if (graphics() || count <= 0 || !buffer || !win_select(window)) return 0;
  const Window& e = table[window];
  const int width = e.right - e.left;
  // A count beyond the width becomes the number of cells between the frame lines: left 10 and
  // right 30 turn 25 into 19. The buffer needs one byte more for the closing zero.
  if (count > width) count = std::max(width - 1, 0);
  for (int i = 0; i < count; ++i) buffer[i] = static_cast<char>(cell_character(scr_get_cell(e.top + row, e.left + column + i)));
  buffer[count] = '\0';
  return 1;
}

// The window's entry is left alone, so the colour lasts until its text attribute is loaded again,
// as by a title or a change of window.
void win_color(int fg, int bg) {
  scr.attribute = attribute_of(fg, bg);
  if (!current) screen_attr = scr.attribute;
}

// Does not select the window, and works on hidden ones too. Cells already drawn keep their
// colours.
void win_set_attr(int window, int fg, int bg) {
  if (window < 0 || window >= kTableSize || table[window].state == kFree) return;
  table[window].text_attr = attribute_of(fg, bg);
  if (window == current) scr.attribute = table[window].text_attr;
}

void win_clear_screen() {
  if (graphics() || current) return;
  scr_scroll(0, 0, scr.rows - 1, scr.columns - 1, 0, 0);
}

void win_text_mode(int columns) {
  if (scr.kind == DisplayKind::monochrome) return;
  scr_set_mode('t', columns);
  // Setting the mode has put the attribute back to 7.
  scr.attribute = current ? table[current].text_attr : screen_attr;
}

int win_hide(int window) {
  if (graphics() || !win_select(window)) return 0;
  store_cursor();
  Window& e = table[window];
  // The cells beneath return to the screen and the buffer now keeps the window's picture for
  // win_show.
  exchange(e);
  e.state = kHidden;
  const int below = e.below;
  e.below = e.above = 0;
  table[below].above = 0;
  become_current(below);
  return 1;
}

int win_show(int window) {
  if (graphics() || window < 1 || window >= kTableSize || table[window].state != kHidden) return 0;
  store_cursor();
  Window& e = table[window];
  exchange(e);
  e.state = kShown;
  // The window comes back on top, whatever its place was when it was hidden.
  const int top = top_of_stack(0);
  table[top].above = static_cast<uint8_t>(window);
  e.below = static_cast<uint8_t>(top);
  e.above = 0;
  become_current(window);
  return 1;
}

// Hides the window, changes its rectangle and shows it again. The size must stay the same, because
// the buffer holding the picture is laid out by it.
int win_move_to(int window, int top, int left) {
  if (!win_hide(window)) return 0;
  Window& e = table[window];
  const int height = e.bottom - e.top, width = e.right - e.left;
  // The window stays on the screen: a corner past an edge is moved back inside.
  top = std::clamp(top, 0, scr.rows - 1 - height);
  // On 80 columns a window with right - left = 20 can start at column 59 at most.
  left = std::clamp(left, 0, scr.columns - 1 - width);
  e.top = static_cast<int16_t>(top);
  e.left = static_cast<int16_t>(left);
  e.bottom = static_cast<int16_t>(top + height);
  e.right = static_cast<int16_t>(left + width);
  return win_show(window);
}

int win_move(int window, int direction, int steps) {
  if (graphics() || !win_select(window) || direction < 0 || direction > 3) return 0;
  // Directions are 0 up, 1 down, 2 left and 3 right. At an edge win_move_to holds the window in
  // place, and the remaining steps still succeed.
  static constexpr int kRowStep[] = {-1, 1, 0, 0}, kColumnStep[] = {0, 0, -1, 1};
  for (int i = 0; i < steps; ++i) {
    const Window& e = table[window];
    if (!win_move_to(window, e.top + kRowStep[direction], e.left + kColumnStep[direction])) return 0;
  }
  return 1;
}

uint16_t win_read_cell(int window, int row, int column) {
  if (graphics() || !win_select(window)) return 0;
  const Window& e = table[window];
  if (!within(e, row, column)) return 0;
  return scr_get_cell(e.top + row, e.left + column);
}

void win_invert_at(int row, int column, int count) {
  if (graphics()) return;
  const int cursor_row = scr.cursor_row, cursor_column = scr.cursor_column;
  scr_goto(row, column);
  // scr_goto ignores a position off the screen, so the record is compared to make sure the cells
  // at the old cursor are not inverted instead.
  if (scr.cursor_row == row && scr.cursor_column == column) scr_invert_cells(count);
  scr_goto(cursor_row, cursor_column);
}

void win_hline(int row, int column, char character, int count) {
  if (graphics() || column < 0) return;
  // Limited to the end of the row, since scr_put_cells would carry on into the next one.
  scr_put_cells(row, column, static_cast<uint8_t>(character), screen_attr, std::min(count, scr.columns - column));
}

void win_vline(int row, int column, char character, int count) {
  if (graphics()) return;
  for (int i = 0; i < count; ++i) scr_put_cells(row + i, column, static_cast<uint8_t>(character), screen_attr, 1);
}

namespace {

// The text screen while a graphics mode is set, and the picture while text is shown.
constexpr unsigned kTextSaveBytes = 6912, kGraphicsSaveBytes = 16000;
std::vector<uint16_t> text_save, graphics_save;
uint16_t text_save_shape = 0;

void allocate_screen_buffers() {
  // Both buffers are made together, once. They start as blank text and zeros, so the first switch
  // to graphics shows an empty picture.
  if (!text_save.empty()) return;
  try {
    text_save.assign(kTextSaveBytes / 2, 0x0720);
    graphics_save.resize(kGraphicsSaveBytes / 2);
  } catch (const std::bad_alloc&) {
    out_of_memory("Insufficient Memory : Sbuf");
  }
}

}  // namespace

// A mode set clears video memory: each way keeps the screen it leaves, so a program can go
// back and forth between its text screen and its picture without drawing either again.
void win_save_text_screen() {
  if (graphics()) return;
  allocate_screen_buffers();
  scr_copy_in(0, text_save.data(), kTextSaveBytes);
  int row, column;
  bios::read_cursor(scr.page, row, column, text_save_shape);
  scr_set_mode('g', scr.columns);
  // The mode change can be refused, as on monochrome without EGA/VGA; the picture must not then be
  // written over the text screen.
  if (graphics()) scr_copy_out(0, graphics_save.data(), kGraphicsSaveBytes);
}

void win_restore_text_screen() {
  if (!graphics()) return;
  allocate_screen_buffers();
  scr_copy_in(0, graphics_save.data(), kGraphicsSaveBytes);
  // The text goes back only after this, since setting the mode clears video memory.
  win_text_mode(scr.columns);
  scr_copy_out(0, text_save.data(), kTextSaveBytes);
  // The recorded cursor position is set on the hardware again after the mode change, followed by
  // the saved shape.
  scr_goto(scr.cursor_row, scr.cursor_column);
  bios::set_cursor_shape(text_save_shape);
}

void winlib_reset_for_tests() {
  scr_reset_for_tests();
  con_reset_for_tests();
  for (Window& e : table) e = Window{};
  current = 0;
  screen_attr = 7;
  win_select_redraws = 1;
  on_shadow = false;
  // An empty text_save makes the next use allocate and fill both buffers afresh.
  text_save.clear();
  graphics_save.clear();
  text_save_shape = 0;
}
