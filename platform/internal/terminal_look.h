#pragma once
// How a cell looks in the terminal (the adapter's rules applied) and the SGR sequences
// that set the pen to show it: the presenter's painter asks here for every cell.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal_present.h"

namespace pc {

int luminance(int colour);

inline bool blank_glyph(uint8_t code) { return code == 0 || code == ' ' || code == 0xFF; }

// What a cell shows: its glyph and colours, after the monochrome adapter's rules.
struct Look {
  uint8_t code;
  uint8_t foreground, background;
  bool blink, underline = false;
  bool blank() const { return blank_glyph(code); }
  // Without colour, a light background on a darker foreground is shown in reverse video.
  bool reverse() const { return luminance(background) > luminance(foreground); }
  bool bold() const { return foreground >= 8; }
};

Look look_of(uint16_t cell, bool monochrome, ColourMode mode);

// Equal for two cells exactly when they look the same in the mode.
uint32_t appearance(const Look& look, ColourMode mode);

void append_number(std::string& out, int value);

// Appends the SGR sequence that turns `from` into `to` (nothing when they are the same).
void append_sgr(std::string& out, const Pen& from, const Pen& to, ColourMode mode);
// How long that sequence is.
std::size_t sgr_size(const Pen& from, const Pen& to, ColourMode mode);

// The pen that shows the cell, changing as little of `pen` as the cell allows.
Pen pen_for(const Look& look, ColourMode mode, Pen pen, bool erasing = false);

// The background the pen paints a blank with.
int shown_background(const Pen& pen, ColourMode mode);

}  // namespace pc
