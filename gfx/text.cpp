// Text in the kit's 8 x 16 font.

#include "device.h"

namespace {
#include "font866.inc"
}  // namespace

// Draws each byte as one cell, left to right, with no wrapping and no special meaning for control
// codes.
void gfx_text(int colour, int mode, int x, int y, const char* text, const GfxBox& clip) {
  const gfx::Operation drawing;
  if (!text) return;
  const int top = gfx_cell_top();
  for (int left = x; *text; ++text, left += gfx_cell_width()) {
    const uint8_t* glyph = kFont[static_cast<uint8_t>(*text)];
    // Glyph row 0 is its top, drawn at y + 15; the highest bit is the leftmost column.
    for (int row = 0; row <= top; ++row)
      for (int column = 0; column < 8; ++column)
        if (glyph[row] >> (7 - column) & 1) gfx::plot(left + column, y + top - row, colour, mode, clip);
  }
}
