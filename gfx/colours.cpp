// The kit's colour table: colours 0 to 15 are the display's 16, and colour 16, the
// brightest, is its white.

#include "device.h"

int gfx_colour(int number) {
  if (!gfx::device().pixels() || number < 0 || number >= gfx_colour_count) return -1;
  return number < 16 ? number : 15;
}
