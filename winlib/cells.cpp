// The cell helpers that need the machine.

#include "cells.h"

#include <algorithm>

#include "bios.h"
#include "pc.h"

// Keeps wait, so that the destructor turns interrupts on only if this constructor's wait turned
// them off.
RetraceWindow::RetraceWindow(bool wait, Kind kind) : waited_(wait) {
  if (!wait) return;
  if (kind == horizontal) bios::wait_horizontal_retrace();
  else bios::wait_vertical_retrace();
}

RetraceWindow::~RetraceWindow() {
  if (waited_) pc::enable();
}

uint16_t read_video_cell(const uint8_t* at, bool wait) {
  RetraceWindow window(wait, RetraceWindow::horizontal);
  // Both bytes are read before the window's destructor runs, so they belong to one retrace.
  return make_cell(at[0], at[1]);
}

void write_video_cell(uint8_t* at, uint16_t cell, bool wait) {
  RetraceWindow window(wait, RetraceWindow::horizontal);
  at[0] = cell_character(cell);
  at[1] = cell_attribute(cell);
}

// Edges are inclusive: on 25 x 80, a rectangle 0,0 to 30,90 becomes 0,0 to 24,79. The arguments
// are changed even when the result is false.
bool clamp_to_screen(int& top, int& left, int& bottom, int& right, int rows, int columns) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, rows - 1);
  right = std::min(right, columns - 1);
  return top <= bottom && left <= right;
}

void sound_bell() { pc::dos_putc(7); }

void out_of_memory(const char* message) {
  pc::dos_printf("%s\n", message);
  pc::dos_exit(1);
}
