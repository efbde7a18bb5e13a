// duokeys on an adapter left in graphics mode 6: the pages drawn from its fonts, as the
// screen's PNG shows them.
#include <gtest/gtest.h>

#include <string>

#include "fonts.h"
#include "keypages.h"
#include "picture.h"
#include "session.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

// The 8 pixels of pixel row `line` of text cell (row, column), one bit each.
uint8_t cellRow(const kt::Picture& p, int row, int column, int line) {
  uint8_t bits = 0;
  for (int x = 0; x < 8; ++x) {
    uint32_t pixel = p.at(column * 8 + x, row * 8 + line);
    EXPECT_TRUE(pixel == kWhite || pixel == kBlack) << std::hex << pixel;
    if (pixel == kWhite) bits |= static_cast<uint8_t>(0x80 >> x);
  }
  return bits;
}

TEST(DuokeysGraphics, PagesAreDrawnFromTheFonts) {
  kt::Sandbox box;
  auto run = kt::runSession(box, "duokeys", {}, "@screen p1.png F1 F1 F1 C-F1 @screen p4.png Esc", {"KELVORA_DISPLAY=cga6"});
  EXPECT_EQ(run.status, 118) << run.err;
  auto p1 = kt::readPicture(box.path("p1.png"));
  ASSERT_TRUE(p1);
  ASSERT_EQ(p1->width, 640);
  ASSERT_EQ(p1->height, 200);
  const std::string& title = helpTitle();
  for (int column = 0; column < 80; ++column)
    for (int line = 0; line < 8; ++line)
      ASSERT_EQ(cellRow(*p1, 0, column, line), kFonts[0][static_cast<uint8_t>(title[column]) * 8 + line])
          << "title cell " << column << " pixel row " << line;
  // "CURSOR MOVING" on row 1 is underlined: its cells' last pixel row is filled.
  for (int column = 4; column < 17; ++column) {
    EXPECT_EQ(cellRow(*p1, 1, column, 7), 0xFF) << column;
    EXPECT_EQ(cellRow(*p1, 1, column, 0), kFonts[0][static_cast<uint8_t>(helpPage(1)[0][column + 2]) * 8]) << column;
  }
  EXPECT_EQ(cellRow(*p1, 1, 18, 7), kFonts[0][0xCD * 8 + 7]) << "the frame after it is not underlined";
  // The description line on the last page.
  auto p4 = kt::readPicture(box.path("p4.png"));
  ASSERT_TRUE(p4);
  const std::string description = " ctrl-F1";
  for (int column = 0; column < 8; ++column)
    for (int line = 0; line < 8; ++line)
      ASSERT_EQ(cellRow(*p4, 24, column, line), kFonts[0][static_cast<uint8_t>(description[column]) * 8 + line]);
}

}  // namespace
