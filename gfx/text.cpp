// Text in the kit's 8 x 16 font.

#include "device.h"

#include "pc.h"

namespace {
#include "font866.inc"
}  // namespace

// A terminal that shows the picture as symbols is told the characters, to show them as
// text; text drawn by xor (drawn again to take it away) is left to the picture.
void gfx_text(int colour, int mode, int x, int y, const char* text, const GfxBox& clip) {
  const gfx::Operation drawing;
  if (!text) return;
  const int top = gfx_cell_top();
  const gfx::Device& d = gfx::device();
  if (mode != gfx_xor) pc::picture_text(x, d.height - 1 - (y + top), gfx_cell_width(), top + 1, text, colour);
  for (int left = x; *text; ++text, left += gfx_cell_width()) {
    const uint8_t* glyph = kFont[static_cast<uint8_t>(*text)];
    for (int row = 0; row <= top; ++row)
      for (int column = 0; column < 8; ++column)
        if (glyph[row] >> (7 - column) & 1) gfx::plot(left + column, y + top - row, colour, mode, clip);
  }
}
