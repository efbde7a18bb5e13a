// Opening and closing the device: the VGA's 640 x 480 16-colour mode, where the machine
// can show it.

#include "device.h"

#include "pc.h"

namespace gfx {

namespace {

constexpr int kCellWidth = 8, kCellHeight = 16;

uint8_t video_mode() {
  pc::Regs r;
  r.ah = 0x0F;
  pc::int10(r);
  return r.al;
}

void set_video_mode(uint8_t mode) {
  pc::Regs r;
  r.ah = 0x00;
  r.al = mode;
  pc::int10(r);
}

}  // namespace

uint8_t* Device::pixels() const { return open ? pc::memory(pc::kVgaSegment) : nullptr; }

Device& device() {
  static Device d;
  return d;
}

}  // namespace gfx

using gfx::device;

int gfx_open() {
  using gfx::set_video_mode;
  using gfx::video_mode;
  gfx::Device& d = device();
  if (d.pixels()) return 1;
  const uint8_t found = video_mode();
  set_video_mode(pc::kVgaGraphicsMode);
  if (video_mode() != pc::kVgaGraphicsMode) return 0;  // this machine has no such display
  d = {true, pc::kVgaWidth, pc::kVgaHeight, d.open ? d.found_mode : found};
  return d.pixels() ? 1 : 0;
}

void gfx_close() {
  gfx::Device& d = device();
  if (!d.open) return;
  gfx::set_video_mode(static_cast<uint8_t>(d.found_mode));
  d = {};
}

GfxBox gfx_extent() { return {0, 0, device().width - 1, device().height - 1}; }

int gfx_cell_width() { return gfx::kCellWidth; }

int gfx_cell_top() { return gfx::kCellHeight - 1; }
