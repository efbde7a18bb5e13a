// Setting and reading pixels in kit coordinates (y upward).

#include <algorithm>

#include "device.h"

#include "pc.h"

namespace gfx {

// Maps kit coordinates onto bytes stored from the top row down, and counts the pixels that really
// change, so that an Operation's end reports the picture only if the count has moved since its
// start.
bool inside(int x, int y, const GfxBox& box) {
  return x >= std::min(box.x1, box.x2) && x <= std::max(box.x1, box.x2) && y >= std::min(box.y1, box.y2) &&
         y <= std::max(box.y1, box.y2);
}

void plot(int x, int y, int colour, int mode, const GfxBox& clip) {
  Device& d = device();
  uint8_t* pixels = d.pixels();
  if (!pixels || x < 0 || y < 0 || x >= d.width || y >= d.height || !inside(x, y, clip)) return;
  // With a height of 480, y = 0 falls in row 479 and y = 479 in row 0.
  uint8_t& p = pixels[static_cast<std::size_t>(d.height - 1 - y) * d.width + x];
  const auto c = static_cast<uint8_t>(colour & 15);
  const auto next = static_cast<uint8_t>(mode == gfx_xor ? p ^ c : c);
  if (next == p) return;
  p = next;
  ++d.changes;
}

Operation::~Operation() {
  if (device().changes != before_) pc::picture_changed();
}

// Checks nothing: the device must be open and the pixel inside it, as gfx_fill makes sure before
// asking.
int pixel_at(int x, int y) {
  const Device& d = device();
  return d.pixels()[static_cast<std::size_t>(d.height - 1 - y) * d.width + x];
}

}  // namespace gfx
