#pragma once
// What the screen primitives, the window manager, the menus and the direct console share:
// the make-up of a cell, touching video memory inside the retrace, clamping to the screen,
// the bell, and running out of memory (text output's rules are in textflow.h).

#include <cstdint>

// A cell as video memory holds it: the character low, the attribute high.
constexpr uint16_t make_cell(uint8_t character, uint8_t attribute) {
  return static_cast<uint16_t>(attribute << 8 | character);
}
constexpr uint8_t cell_character(uint16_t cell) { return cell & 0xFF; }
constexpr uint8_t cell_attribute(uint16_t cell) { return cell >> 8; }

// Foreground and background exchanged, blink and intensity bits with them.
constexpr uint8_t swapped_colours(uint8_t attribute) {
  return static_cast<uint8_t>(attribute >> 4 | (attribute & 0x0F) << 4);
}

// While it lives, and only when `wait` is set, video memory may be touched without snow on
// a plain colour card: it waits for the retrace with interrupts off, and turns them on again
// at its end.
class RetraceWindow {
 public:
  enum Kind { horizontal, vertical };
  RetraceWindow(bool wait, Kind kind);
  ~RetraceWindow();
  RetraceWindow(const RetraceWindow&) = delete;
  RetraceWindow& operator=(const RetraceWindow&) = delete;

 private:
  bool waited_;
};

// A cell of video memory read or written as one, inside the horizontal retrace when `wait`.
uint16_t read_video_cell(const uint8_t* at, bool wait);
void write_video_cell(uint8_t* at, uint16_t cell, bool wait);

// Cuts a rectangle to a screen of rows x columns; false when nothing of it is left.
bool clamp_to_screen(int& top, int& left, int& bottom, int& right, int rows, int columns);

void sound_bell();

// The message on standard output, then the program ends with status 1.
[[noreturn]] void out_of_memory(const char* message);

