#include <gtest/gtest.h>

#include <string>

#include "machine.h"
#include "pc.h"
#include "session.h"

namespace {

TEST(Snapshot, GraphicsModeGivesAnImage) {
  kt::Sandbox box;
  pc::reset_machine(pc::Adapter::vga);
  pc::Regs r;
  r.al = 6;
  pc::int10(r);
  pc::pokeb(pc::kColorSegment, 0, 0x80);       // pixel (0, 0)
  pc::pokeb(pc::kColorSegment, 0x2000, 0x01);  // pixel (7, 1): odd rows are in the second bank
  ASSERT_TRUE(pc::machine::write_screen_file(box.path("g.ppm").c_str()));
  std::string image = box.read("g.ppm");
  const std::string header = "P6\n640 200\n255\n";
  ASSERT_EQ(image.size(), header.size() + 640 * 200 * 3);
  EXPECT_EQ(image.substr(0, header.size()), header);
  auto pixel = [&](int x, int y) { return static_cast<uint8_t>(image[header.size() + (y * 640 + x) * 3]); };
  EXPECT_EQ(pixel(0, 0), 0xFF);
  EXPECT_EQ(pixel(1, 0), 0);
  EXPECT_EQ(pixel(7, 1), 0xFF);
  EXPECT_EQ(pixel(7, 0), 0);
}

TEST(Snapshot, FortyColumnsArePadded) {
  kt::Sandbox box;
  pc::reset_machine(pc::Adapter::vga);
  pc::Regs r;
  r.al = 1;
  pc::int10(r);
  pc::dos_printf("%s", std::string(41, 'w').c_str());  // wraps after 40 columns
  ASSERT_TRUE(pc::machine::write_screen_file(box.path("s.txt").c_str()));
  auto screen = kt::readScreen(box.path("s.txt"));
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->row(0), std::string(40, 'w') + std::string(40, ' '));
  EXPECT_EQ(screen->text(1, 0, 2), "w ");
  EXPECT_EQ(screen->attr[0][39], 0x07);
  EXPECT_EQ(screen->attr[0][40], 0x00);
  EXPECT_EQ(screen->cursorRow, 1);
  EXPECT_EQ(screen->cursorColumn, 1);
}

}  // namespace
