#pragma once
// Inside the kit: the open device and the one way pixels are set.

#include <cstdint>

#include "gfx.h"

namespace gfx {

struct Device {
  bool open = false;
  int width = 0, height = 0;
  int found_mode = -1;  // the display's mode before opening
  unsigned long changes = 0;  // pixels that took another colour
  // Row 0 is the top of the display. Asked of the machine each time: nullptr once the
  // mode is gone (closed, or set anew by someone else).
  uint8_t* pixels() const;
};

Device& device();

// One drawing operation: when it changed the picture, the machine is told at its end
// (a terminal showing the picture may then hold the program until a frame shows it).
class Operation {
 public:
  Operation() : before_(device().changes) {}
  ~Operation();
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

 private:
  unsigned long before_;
};

// A pixel in kit coordinates drawn in the mode, when it lies inside the device and the box.
void plot(int x, int y, int colour, int mode, const GfxBox& clip);
// The colour at a pixel inside the device.
int pixel_at(int x, int y);
bool inside(int x, int y, const GfxBox& box);

// The line mask's say for the k-th pixel along a line.
inline bool mask_draws(int mask, int k) { return (static_cast<unsigned>(mask) >> (15 - k % 16)) & 1; }

}  // namespace gfx
