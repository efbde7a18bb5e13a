#pragma once
// What the screen primitives, the window manager, the menus and the direct console share:
// the make-up of a cell, touching video memory inside the retrace, clamping to the screen,
// the control characters of text output, and running out of memory.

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

// How text output moves along a line: the column a line starts at, the first column past
// its end, and whether a tab past the end begins a new line or stops at the last column.
struct LineRules {
  int origin;
  int end;
  bool tab_wraps;
};

// One character of text output at `column`: bell, backspace, tab, line feed (also 11 and
// 12), carriage return and 127 act; any other code shows as the PC font's glyph through
// put_glyph (at the column before it moves on). new_line is the caller's.
template <typename PutGlyph, typename NewLine>
void text_output(uint8_t c, int& column, const LineRules& rules, PutGlyph put_glyph, NewLine new_line);

void sound_bell();

// The message on standard output, then the program ends with status 1.
[[noreturn]] void out_of_memory(const char* message);

template <typename PutGlyph, typename NewLine>
void text_output(uint8_t c, int& column, const LineRules& rules, PutGlyph put_glyph, NewLine new_line) {
  switch (c) {
    case 127:
      break;
    case 7:
      sound_bell();
      break;
    case 8:
      if (column > rules.origin) --column;
      break;
    case 9:
      column = (column | 7) + 1;
      if (column < rules.end) break;
      if (rules.tab_wraps) new_line();
      else column = rules.end - 1;
      break;
    case 10:
    case 11:
    case 12:
      new_line();
      break;
    case 13:
      column = rules.origin;
      break;
    default:
      put_glyph(c);
      if (++column >= rules.end) new_line();
  }
}
