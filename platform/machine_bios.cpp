// Video memory, the BIOS video services and data bytes, the equipment word and the ports.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "graphics.h"
#include "machine.h"

namespace pc {

namespace machine {

namespace {

struct ModeInfo {
  uint8_t columns;
  uint16_t page_size;
  uint8_t mode_control;  // the value the BIOS writes to the mode-control register
  bool text;
};

// Modes 0 to 7 as the BIOS sets them up, and the VGA's 640 x 480 16-colour mode.
constexpr ModeInfo kModes[8] = {
    {40, 0x0800, 0x2C, true}, {40, 0x0800, 0x28, true}, {80, 0x1000, 0x2D, true}, {80, 0x1000, 0x29, true},
    {40, 0x4000, 0x2A, false}, {40, 0x4000, 0x2E, false}, {80, 0x4000, 0x1E, false}, {80, 0x1000, 0x29, true},
};
constexpr ModeInfo kVgaMode = {80, 0, 0x29, false};

constexpr int kRows = 25;

uint8_t& bios(uint16_t offset) { return shared().bios[offset]; }

bool mono_adapter() { return shared().adapter == static_cast<uint8_t>(Adapter::mono); }

// The mode and page as the data area holds them, read so that video memory is never left:
// a byte poked or inherited out of range counts as the text mode and the first page.
uint8_t mode() {
  const uint8_t m = bios(kMode);
  return m <= 7 || (m == kVgaGraphicsMode && vga_frame()) ? m : 3;
}

const ModeInfo& info_of(uint8_t m) { return m == kVgaGraphicsMode ? kVgaMode : kModes[std::min<uint8_t>(m, 7)]; }

const ModeInfo& mode_info() { return info_of(mode()); }

uint8_t* video_base() {
  if (mode() == kVgaGraphicsMode) return vga_frame();
  return mode() == 7 ? shared().mono : shared().color;
}

std::size_t video_size() {
  if (mode() == kVgaGraphicsMode) return kVgaFrameSize;
  return mode() == 7 ? kMonoSize : kColorSize;
}

// The BIOS keeps cursors for 8 pages; the monochrome adapter has memory for one.
int page_count() { return mode_info().text ? std::min<int>(8, static_cast<int>(video_size() / mode_info().page_size)) : 1; }

int active_page_number() { return bios(kActivePage) < page_count() ? bios(kActivePage) : 0; }

// The cell (row, column) of a text page, or nullptr outside video memory.
uint8_t* cell(int page, int row, int column) {
  std::size_t offset = static_cast<std::size_t>(page) * mode_info().page_size +
                       (static_cast<std::size_t>(row) * mode_info().columns + static_cast<std::size_t>(column)) * 2;
  return offset + 1 < video_size() ? video_base() + offset : nullptr;
}

void cursor_of(int page, int& row, int& column) {
  uint16_t pos = bios_word(static_cast<uint16_t>(kCursorPos + 2 * (page & 7)));
  row = pos >> 8;
  column = pos & 0xFF;
}

void set_cursor(int page, int row, int column) {
  set_bios_word(static_cast<uint16_t>(kCursorPos + 2 * (page & 7)), static_cast<uint16_t>(row << 8 | column));
}

// `bytes` bytes from p filled with the cell (character, attribute): one cell, then the
// filled part copied onto the rest, doubling each time.
void fill_with_cell(uint8_t* p, std::size_t bytes, uint8_t ch, uint8_t attr) {
  if (bytes < 2) return;
  p[0] = ch;
  p[1] = attr;
  for (std::size_t filled = 2; filled < bytes; filled *= 2) std::memcpy(p + filled, p, std::min(filled, bytes - filled));
}

// A text mode fills the memory with blanks in grey on black (a mode is set at every
// program's start).
void clear_video() {
  uint8_t* base = video_base();
  const std::size_t size = video_size();
  if (!mode_info().text) {
    std::memset(base, 0, size);
    return;
  }
  fill_with_cell(base, size, ' ', 0x07);
}

void set_mode(uint8_t requested) {
  uint8_t m = requested & 0x7F;
  if (mono_adapter() && m != 7) return;  // modes this adapter does not have
  if (m > 7 && !(m == kVgaGraphicsMode && open_vga_frame())) return;
  const ModeInfo& info = info_of(m);
  if (!mode_info().text) {
    // Every pixel drawn was seen on the PC: the last picture is shown before it goes.
    present();
    stop_graphics();
  }
  if (mode() == kVgaGraphicsMode && m != kVgaGraphicsMode) close_vga_frame();
  forget_picture_text();
  // Text and pictures share the glass: a picture coming or going repaints it.
  if (!info.text || !mode_info().text) shared().record.valid = false;
  bios(kMode) = m;
  set_bios_word(kColumns, info.columns);
  set_bios_word(kPageSize, info.page_size);
  set_bios_word(kPageStart, 0);
  for (int p = 0; p < 8; ++p) set_cursor(p, 0, 0);
  bios(kCursorStart) = m == 7 ? 0x0B : 0x06;
  bios(kCursorEnd) = m == 7 ? 0x0C : 0x07;
  bios(kActivePage) = 0;
  set_bios_word(kCrtcPort, m == 7 ? 0x3B4 : 0x3D4);
  bios(kModeControl) = info.mode_control;
  shared().mode_port[m == 7 ? 0 : 1] = info.mode_control;
  if (!mono_adapter()) {
    bios(kRowsMinusOne) = kRows - 1;
    set_bios_word(kCharHeight, m == 7 ? 14 : 16);
  }
  if (!(requested & 0x80)) clear_video();
}

// The character and attribute in `count` cells from (row, column) of the page.
void fill_cells(int page, int row, int column, std::size_t count, uint8_t ch, uint8_t attr) {
  uint8_t* p = cell(page, row, column);
  if (!p) return;
  // The cells of a page follow one another row by row, as far as video memory goes.
  count = std::min(count, static_cast<std::size_t>(video_base() + video_size() - p) / 2);
  fill_with_cell(p, 2 * count, ch, attr);
}

// Blank (row, left) .. (row, right) of the page in the attribute.
void blank_row(int page, int row, int left, int right, uint8_t attr) {
  if (right >= left) fill_cells(page, row, left, static_cast<std::size_t>(right - left + 1), ' ', attr);
}

void scroll(Regs& r, bool up) {
  if (!mode_info().text) return;
  int columns = mode_info().columns;
  int top = r.ch, left = r.cl, bottom = std::min<int>(r.dh, kRows - 1), right = std::min<int>(r.dl, columns - 1);
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  int lines = r.al == 0 || r.al >= height ? height : r.al;
  int page = active_page_number();
  auto move_row = [&](int to, int from) {
    std::memmove(cell(page, to, left), cell(page, from, left), static_cast<std::size_t>(right - left + 1) * 2);
  };
  if (up) {
    for (int row = top; row + lines <= bottom; ++row) move_row(row, row + lines);
    for (int row = bottom - lines + 1; row <= bottom; ++row) blank_row(page, row, left, right, r.bh);
  } else {
    for (int row = bottom; row - lines >= top; --row) move_row(row, row - lines);
    for (int row = top; row < top + lines; ++row) blank_row(page, row, left, right, r.bh);
  }
}

void teletype(uint8_t ch) {
  int page = active_page_number();
  int columns = mode_info().columns;
  int row, column;
  cursor_of(page, row, column);
  switch (ch) {
    case 7:
      bell();
      return;
    case 8:
      if (column > 0) --column;
      break;
    case 13:
      column = 0;
      break;
    case 10:
      ++row;
      break;
    default:
      if (mode_info().text)
        if (uint8_t* p = cell(page, row, column)) p[0] = ch;
      if (++column >= columns) {
        column = 0;
        ++row;
      }
  }
  if (row >= kRows) {
    // The new line takes the attribute of the cell the cursor is on, as the BIOS does.
    uint8_t* at = cell(page, kRows - 1, std::min(column, columns - 1));
    Regs s;
    s.al = 1;
    s.bh = at ? at[1] : 0x07;
    s.dh = kRows - 1;
    s.dl = static_cast<uint8_t>(columns - 1);
    scroll(s, true);
    row = kRows - 1;
  }
  set_cursor(page, row, column);
}

}  // namespace

uint16_t bios_word(uint16_t offset) {
  return static_cast<uint16_t>(shared().bios[offset] | shared().bios[offset + 1] << 8);
}

void set_bios_word(uint16_t offset, uint16_t value) {
  shared().bios[offset] = value & 0xFF;
  shared().bios[offset + 1] = value >> 8;
}

void power_on(Adapter adapter, Segment segment) {
  // Made afresh where it lives (a temporary of its size would fill a small stack), all but
  // the replay buffer: it is read only below replay_size, and its pages stay untouched
  // until a script is played.
  Shared& s = shared();
  if (segment == Segment::used) std::memset(static_cast<void*>(&s), 0, offsetof(Shared, replay));
  s.record = TerminalRecord{};
  close_vga_frame();  // a picture of a machine before
  s.magic = kMagic;
  s.version = kLayoutVersion;
  s.size = sizeof s;
  s.adapter = static_cast<uint8_t>(adapter);
  set_bios_word(kEquipment, adapter == Adapter::mono ? 0x0030 : 0x0020);
  set_mode(adapter == Adapter::mono ? 7 : 3);
}

namespace {

// A flag is a byte of 0 or 1; any other byte read as a bool is undefined.
bool flag(const bool& b) {
  uint8_t byte;
  std::memcpy(&byte, &b, 1);
  return byte <= 1;
}

bool colour(int8_t c) { return c >= -1 && c <= 15; }

bool record_in_range(const TerminalRecord& t) {
  const Pen& p = t.pen;
  return flag(t.valid) && flag(t.monochrome) && flag(t.cursor_visible) && t.cursor_style <= 6 &&
         flag(t.too_small_shown) && flag(p.blink) && flag(p.bold) && flag(p.reverse) && flag(p.underline) &&
         colour(p.foreground) && colour(p.background) && t.rows >= 0 && t.rows <= kMaxTextRows && t.columns >= 0 &&
         t.columns <= kMaxTextColumns;
}

}  // namespace

void keep_in_range() {
  Shared& s = shared();
  if (s.key_head >= kTypeAheadSize || s.key_count > kTypeAheadSize) s.key_head = s.key_count = 0;
  if (s.pending_scan && (s.pending_scan & 0xFF00) != 0x100) s.pending_scan = 0;
  if (s.adapter > static_cast<uint8_t>(Adapter::mono)) s.adapter = static_cast<uint8_t>(Adapter::vga);
  // A session's picture is its program's own (12h is never shared): only modes 0 to 7.
  if (bios(kMode) > 7 || (mono_adapter() && bios(kMode) != 7)) {
    bios(kMode) = mono_adapter() ? 7 : 3;
    set_mode(bios(kMode));
  }
  if (bios(kActivePage) >= page_count()) bios(kActivePage) = 0;
  if (!record_in_range(s.record)) std::construct_at(&s.record);
  TerminalFacts& t = s.terminal;
  if (t.erase_is_ctrl_h > 1 || t.eight_bit_meta > 1 || t.cursor_style > 6 || t.attributes_told > 1) t = {};
  t.attributes[sizeof t.attributes - 1] = 0;
  keep_marks_in_range();
}

bool text_mode() { return mode_info().text; }
int text_rows() { return kRows; }
int text_columns() { return mode_info().columns; }

const uint8_t* active_page() {
  return video_base() + (mode_info().text ? static_cast<std::size_t>(active_page_number()) * mode_info().page_size : 0);
}

Frame current_frame() {
  Frame f;
  f.cells = reinterpret_cast<const uint16_t*>(active_page());
  f.rows = kRows;
  f.columns = text_columns();
  cursor_of(active_page_number(), f.cursor_row, f.cursor_column);
  uint8_t start = bios(kCursorStart), end = bios(kCursorEnd);
  int cell_height = mode() == 7 ? 14 : 8;
  f.cursor_visible = !(start & 0x20) && f.cursor_row < f.rows && f.cursor_column < f.columns;
  f.cursor_block = (start & 0x1F) * 2 < cell_height && (end & 0x1F) >= (start & 0x1F);
  f.video_on = shared().mode_port[mode() == 7 ? 0 : 1] & 0x08;
  f.monochrome = mode() == 7;  // underline, intense and reverse instead of colours
  return f;
}

}  // namespace machine

using namespace machine;

uint8_t* memory(uint16_t segment) {
  switch (segment) {
    case kColorSegment: return shared().color;
    case kMonoSegment: return shared().mono;
    case kBiosDataSegment: return shared().bios;
    case kVgaSegment: return vga_frame();
    default: return nullptr;
  }
}

std::size_t memory_size(uint16_t segment) {
  switch (segment) {
    case kColorSegment: return kColorSize;
    case kMonoSegment: return kMonoSize;
    case kBiosDataSegment: return kBiosSize;
    case kVgaSegment: return vga_frame() ? kVgaFrameSize : 0;
    default: return 0;
  }
}

uint8_t peekb(uint16_t segment, uint16_t offset) {
  uint8_t* base = memory(segment);
  return base && offset < memory_size(segment) ? base[offset] : 0xFF;
}

void pokeb(uint16_t segment, uint16_t offset, uint8_t value) {
  uint8_t* base = memory(segment);
  if (base && offset < memory_size(segment)) base[offset] = value;
}

uint8_t inportb(uint16_t port) {
  switch (port) {
    case kStatusPort: return shared().status_port ^= 0x09;
    case kMonoModePort: return shared().mode_port[0];
    case kColorModePort: return shared().mode_port[1];
    default: return 0xFF;
  }
}

void outportb(uint16_t port, uint8_t value) {
  if (port == kMonoModePort) shared().mode_port[0] = value;
  if (port == kColorModePort) shared().mode_port[1] = value;
}

void disable() {}
void enable() {}

void int10(Regs& r) {
  int page = r.bh & 7;
  switch (r.ah) {
    case 0x00:
      set_mode(r.al);
      break;
    case 0x01:
      bios(kCursorStart) = r.ch;
      bios(kCursorEnd) = r.cl;
      break;
    case 0x02:
      set_cursor(page, r.dh, r.dl);
      break;
    case 0x03: {
      int row, column;
      cursor_of(page, row, column);
      r.dh = static_cast<uint8_t>(row);
      r.dl = static_cast<uint8_t>(column);
      r.ch = bios(kCursorStart);
      r.cl = bios(kCursorEnd);
      break;
    }
    case 0x05:
      if (r.al < page_count()) {
        bios(kActivePage) = r.al;
        set_bios_word(kPageStart, static_cast<uint16_t>(r.al * mode_info().page_size));
      }
      break;
    case 0x06:
    case 0x07:
      scroll(r, r.ah == 0x06);
      break;
    case 0x08: {
      int row, column;
      cursor_of(page, row, column);
      uint8_t* p = mode_info().text ? cell(page, row, column) : nullptr;
      r.al = p ? p[0] : 0;
      r.ah = p ? p[1] : 0;
      break;
    }
    case 0x09: {
      if (!mode_info().text) break;
      int row, column;
      cursor_of(page, row, column);
      // CX copies from the cursor onward along video memory, within the page.
      std::size_t start = static_cast<std::size_t>(row) * mode_info().columns + static_cast<std::size_t>(column);
      std::size_t end = std::min<std::size_t>(start + r.cx(), static_cast<std::size_t>(kRows) * mode_info().columns);
      if (start < end) fill_cells(page, row, column, end - start, r.al, r.bl);
      break;
    }
    case 0x0E:
      teletype(r.al);
      break;
    case 0x0F:
      r.al = mode();
      r.ah = mode_info().columns;
      r.bh = static_cast<uint8_t>(active_page_number());
      break;
    case 0x11:
      // Font information exists only on the VGA; the monochrome adapter leaves DL alone.
      if (r.al == 0x30 && !mono_adapter()) {
        r.dl = bios(kRowsMinusOne);
        r.set_cx(bios_word(kCharHeight));
      }
      break;
    case 0xFE:
      break;  // no multitasker: ES keeps the video segment
    default:
      break;
  }
}

uint16_t int11() { return bios_word(kEquipment); }

void int21(Regs& r) {
  if (r.ax() == 0x2B01) r.al = 0xFF;  // as DOS answers an invalid date: no multitasker
}

}  // namespace pc
