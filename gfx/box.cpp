// Box outlines, each pixel of the outline drawn once (corners too), so xor works.

#include <algorithm>

#include "device.h"

// Walks the outline as one path: along the bottom, up the right side, back along the top and down
// the left, with one counter carrying the mask's pattern round the corners.
void gfx_box(int colour, int mode, int mask, const GfxBox& box, const GfxBox& clip) {
  const gfx::Operation drawing;
  const int left = std::min(box.x1, box.x2), right = std::max(box.x1, box.x2);
  const int bottom = std::min(box.y1, box.y2), top = std::max(box.y1, box.y2);
  int k = 0;
  auto put = [&](int x, int y) {
    if (gfx::mask_draws(mask, k++)) gfx::plot(x, y, colour, mode, clip);
  };
  for (int x = left; x <= right; ++x) put(x, bottom);
  if (top == bottom) return;
  for (int y = bottom + 1; y <= top; ++y) put(right, y);
  // A box one pixel wide was finished by the right side.
  if (left == right) return;
  for (int x = right - 1; x >= left; --x) put(x, top);
  for (int y = top - 1; y > bottom; --y) put(left, y);
}
