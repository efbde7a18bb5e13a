#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graphics.h"
#include "machine.h"
#include "pc.h"
#include "pc_testing.h"
#include "picture.h"
#include "session.h"

namespace {

void set_mode(uint8_t mode) {
  pc::Regs r;
  r.al = mode;
  pc::int10(r);
}

uint8_t mode() { return pc::peekb(pc::kBiosDataSegment, 0x49); }

// KELVORA_GRAPHICS for the length of a test.
struct PictureFile {
  explicit PictureFile(const std::string& path) { setenv("KELVORA_GRAPHICS", path.c_str(), 1); }
  ~PictureFile() { unsetenv("KELVORA_GRAPHICS"); }
};

// Two pixels of mode 6: one in the even bank, one in the odd bank 2000h further.
void draw_two_pixels() {
  pc::pokeb(pc::kColorSegment, 0, 0x80);       // pixel (0, 0)
  pc::pokeb(pc::kColorSegment, 0x2000, 0x01);  // pixel (7, 1)
}

void expect_two_pixels(const kt::Picture& p) {
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 200);
  EXPECT_EQ(p.at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(p.at(1, 0), 0u);
  EXPECT_EQ(p.at(7, 1), 0xFFFFFFu);
  EXPECT_EQ(p.at(7, 0), 0u);
  EXPECT_EQ(p.at(0, 1), 0u);
}

TEST(Snapshot, GraphicsModeGivesAPicture) {
  kt::Sandbox box;
  pc::reset_machine(pc::Adapter::vga);
  set_mode(6);
  draw_two_pixels();
  ASSERT_TRUE(pc::machine::write_screen_file(box.path("g.png").c_str()));
  auto picture = kt::readPicture(box.path("g.png"));
  ASSERT_TRUE(picture);
  expect_two_pixels(*picture);
}

TEST(Snapshot, FortyColumnsArePadded) {
  kt::Sandbox box;
  pc::reset_machine(pc::Adapter::vga);
  set_mode(1);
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

TEST(PictureFile, ModeSixIsWrittenWhenPresentedAndWhenTextComesBack) {
  kt::Sandbox box;
  PictureFile file(box.path("f.png"));
  pc::reset_machine(pc::Adapter::vga);
  set_mode(6);
  pc::machine::present();
  auto blank = kt::readPicture(box.path("f.png"));
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->at(0, 0), 0u);
  draw_two_pixels();
  set_mode(3);  // the last picture is shown before text comes back
  EXPECT_EQ(mode(), 3);
  auto last = kt::readPicture(box.path("f.png"));
  ASSERT_TRUE(last);
  expect_two_pixels(*last);
}

TEST(PictureFile, SixteenColourModeNeedsSomewhereToShowIt) {
  kt::Sandbox box;
  pc::reset_machine(pc::Adapter::vga);
  set_mode(pc::kVgaGraphicsMode);  // no terminal, no file
  EXPECT_EQ(mode(), 3);
  EXPECT_EQ(pc::memory(pc::kVgaSegment), nullptr);

  PictureFile file(box.path("v.png"));
  set_mode(pc::kVgaGraphicsMode);
  ASSERT_EQ(mode(), pc::kVgaGraphicsMode);
  uint8_t* frame = pc::memory(pc::kVgaSegment);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(pc::memory_size(pc::kVgaSegment), std::size_t{640 * 480});
  frame[0] = 12;                 // light red, top left
  frame[479 * 640 + 639] = 15;   // white, bottom right
  pc::machine::present();
  auto picture = kt::readPicture(box.path("v.png"));
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 640);
  ASSERT_EQ(picture->height, 480);
  EXPECT_EQ(picture->at(0, 0), 0xFF5555u);
  EXPECT_EQ(picture->at(639, 479), 0xFFFFFFu);
  EXPECT_EQ(picture->at(1, 0), 0u);

  set_mode(3);
  EXPECT_EQ(pc::memory(pc::kVgaSegment), nullptr);  // the picture goes with its mode
}

TEST(PictureFile, MonochromeAdapterHasNoPictures) {
  kt::Sandbox box;
  PictureFile file(box.path("m.png"));
  pc::reset_machine(pc::Adapter::mono);
  set_mode(pc::kVgaGraphicsMode);
  EXPECT_EQ(mode(), 7);
}

}  // namespace
