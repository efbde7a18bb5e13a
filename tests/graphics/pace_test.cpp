#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "machine.h"
#include "pace.h"
#include "pc.h"
#include "picture.h"
#include "session.h"

namespace {

// The picture as the display last showed it, once it has the pixel (0, 0) lit or dark.
bool shows_first_pixel(const kt::Sandbox& box, uint32_t rgb) {
  for (int i = 0; i < 500; ++i) {
    auto p = kt::readPicture(box.path("paced.png"));
    if (p && p->at(0, 0) == rgb) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// While a program draws without waiting anywhere, the pace shows what it has drawn.
TEST(Pace, ShowsThePictureWhileTheProgramDraws) {
  kt::Sandbox box;
  setenv("KELVORA_GRAPHICS", box.path("paced.png").c_str(), 1);
  pc::reset_machine(pc::Adapter::vga);
  pc::Regs r;
  r.al = 6;
  pc::int10(r);
  pc::graphics::start_pace();
  pc::pokeb(pc::kColorSegment, 0, 0x80);
  EXPECT_TRUE(shows_first_pixel(box, 0xFFFFFF));
  pc::pokeb(pc::kColorSegment, 0, 0x00);
  EXPECT_TRUE(shows_first_pixel(box, 0x000000));
  pc::graphics::stop_pace();
  unsetenv("KELVORA_GRAPHICS");
}

}  // namespace
