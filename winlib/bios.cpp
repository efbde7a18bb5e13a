/*
 * Wraps the BIOS video interrupt in plain functions: each loads a register set, makes its call and
 * takes any answer out of the same set. Numbers are cut to a byte or a word on the way, so callers
 * must keep them in range. The display probe is built from these calls, while the retrace waits
 * poll the status port instead and return with interrupts off.
 */
#include "bios.h"

#include "pc.h"

namespace bios {

void set_cursor(int page, int row, int column) {
  pc::Regs r;
  r.ah = 0x02;
  r.bh = static_cast<uint8_t>(page);
  r.dh = static_cast<uint8_t>(row);
  r.dl = static_cast<uint8_t>(column);
  pc::int10(r);
}

void read_cursor(int page, int& row, int& column, uint16_t& shape) {
  pc::Regs r;
  r.ah = 0x03;
  r.bh = static_cast<uint8_t>(page);
  pc::int10(r);
  row = r.dh;
  column = r.dl;
  shape = r.cx();
}

void set_cursor_shape(uint16_t shape) {
  pc::Regs r;
  r.ah = 0x01;
  r.set_cx(shape);
  pc::int10(r);
}

void write_cells(int page, uint8_t character, uint8_t attribute, int count) {
  pc::Regs r;
  r.ah = 0x09;
  r.al = character;
  r.bl = attribute;
  r.bh = static_cast<uint8_t>(page);
  r.set_cx(static_cast<uint16_t>(count));
  pc::int10(r);
}

uint16_t read_cell(int page) {
  pc::Regs r;
  r.ah = 0x08;
  r.bh = static_cast<uint8_t>(page);
  pc::int10(r);
  return r.ax();
}

void scroll(bool down, int lines, uint8_t attribute, int top, int left, int bottom, int right) {
  pc::Regs r;
  r.ah = down ? 0x07 : 0x06;
  r.al = static_cast<uint8_t>(lines);
  r.bh = attribute;
  r.ch = static_cast<uint8_t>(top);
  r.cl = static_cast<uint8_t>(left);
  r.dh = static_cast<uint8_t>(bottom);
  r.dl = static_cast<uint8_t>(right);
  pc::int10(r);
}

int font_rows() {
  pc::Regs r;
  r.set_ax(0x1130);
  // DL goes in as 0 so that a BIOS without this call leaves it at 0. Otherwise it comes back as
  // the last row's number: 24 gives 25 rows.
  r.bh = 0;
  r.dl = 0;
  pc::int10(r);
  return r.dl != 0 ? r.dl + 1 : 0;
}

void set_mode(int mode) {
  pc::Regs r;
  r.ah = 0x00;
  r.al = static_cast<uint8_t>(mode);
  pc::int10(r);
}

void read_mode(int& mode, int& columns, int& page) {
  pc::Regs r;
  r.ah = 0x0F;
  pc::int10(r);
  mode = r.al;
  columns = r.ah;
  page = r.bh;
}

DisplayProbe probe_display() {
  DisplayProbe probe;
  probe.rows = font_rows();
  probe.ega_vga = probe.rows != 0;
  read_mode(probe.mode, probe.columns, probe.page);
  probe.monochrome = probe.mode == 7 && (pc::int11() & 0x30) == 0x30;
  return probe;
}

uint16_t video_segment(uint16_t segment) {
  pc::Regs r;
  // The date asked for is invalid (month 53h), so plain DOS refuses it with FFh; another answer
  // means a multitasker took the call.
  r.set_ax(0x2B01);
  r.set_cx(0x4445);
  r.set_dx(0x5351);
  pc::int21(r);
  if (r.al == 0xFF) return segment;
  r = {};
  r.ah = 0xFE;
  r.es = segment;
  r.di = 0;
  pc::int10(r);
  return r.es;
}

namespace {

void wait_retrace(uint8_t bit) {
  // A retrace already under way is left to run out, so that the caller gets a whole one.
  while (pc::inportb(pc::kStatusPort) & bit) {
  }
  // Off before the second wait, or an interrupt could use up the retrace just as it starts.
  pc::disable();
  while (!(pc::inportb(pc::kStatusPort) & bit)) {
  }
}

}  // namespace

void wait_horizontal_retrace() { wait_retrace(0x01); }
void wait_vertical_retrace() { wait_retrace(0x08); }

}  // namespace bios
