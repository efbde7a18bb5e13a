// The key help's screen output in video memory: text modes 3 and 7, graphics mode 6.
#include <gtest/gtest.h>

#include <string>

#include "fonts.h"
#include "pc.h"
#include "pc_testing.h"
#include "screen.h"

namespace {

struct DuokeysScreen : ::testing::Test {
  void start(pc::Adapter adapter, int mode) {
    pc::reset_machine(adapter);
    pc::Regs r;
    r.al = static_cast<uint8_t>(mode);
    pc::int10(r);
    startScreen();
  }
  static uint16_t segment() { return displayMode() == kMonoText ? pc::kMonoSegment : pc::kColorSegment; }
  static uint8_t ch(int row, int column) { return pc::peekb(segment(), static_cast<uint16_t>(row * 160 + column * 2)); }
  static uint8_t at(int row, int column) {
    return pc::peekb(segment(), static_cast<uint16_t>(row * 160 + column * 2 + 1));
  }
  static std::string text(int row, int column, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(ch(row, column + i));
    return s;
  }
  // Pixel row `line` (0..7) of a text cell in mode 6: even rows in the first bank, odd
  // rows 2000h further.
  static uint8_t pixels(int row, int column, int line) {
    return pc::peekb(pc::kColorSegment,
                     static_cast<uint16_t>((line % 2) * 0x2000 + row * 320 + (line / 2) * 80 + column));
  }
  static bool drawn(int row, int column, const uint8_t* glyph, bool underline = false) {
    for (int line = 0; line < 8; ++line)
      if (pixels(row, column, line) != (underline && line == 7 ? 0xFF : glyph[line])) return false;
    return true;
  }
  static const uint8_t* glyph(int slot, char c) { return kFonts[kFontOfSlot[slot]] + static_cast<uint8_t>(c) * 8; }
};

TEST_F(DuokeysScreen, DisplayCheckKeepsTheTextAndGraphicsModes) {
  struct {
    pc::Adapter adapter;
    int mode, used;
  } cases[] = {{pc::Adapter::vga, 3, 3}, {pc::Adapter::vga, 6, 6}, {pc::Adapter::mono, 7, 7},
               {pc::Adapter::vga, 1, 3}, {pc::Adapter::vga, 4, 3}, {pc::Adapter::vga, 2, 3}};
  for (const auto& c : cases) {
    start(c.adapter, c.mode);
    EXPECT_EQ(displayMode(), c.used) << c.mode;
    EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x49), c.used) << "the adapter is set to the mode used";
  }
}

TEST_F(DuokeysScreen, WriteLineBlanksTheRowThenWrites) {
  for (auto [adapter, mode] : {std::pair{pc::Adapter::vga, 3}, std::pair{pc::Adapter::mono, 7}}) {
    start(adapter, mode);
    writeLine(5, 0, std::string(80, 'x'));
    writeLine(5, 2, "help");
    EXPECT_EQ(text(5, 0, 8), "xxhelp  ") << mode;
    EXPECT_EQ(at(5, 3), 0x07);
    EXPECT_EQ(text(5, 78, 2), "  ");
  }
}

TEST_F(DuokeysScreen, TextStaysInsideTheRectangle) {
  start(pc::Adapter::vga, 3);
  writeLine(3, 0, std::string(80, '.'));
  setRectangle(2, 10, 4, 14);
  setPosition(3, 8);
  writeText("abcdefghij");
  EXPECT_EQ(text(3, 8, 8), "..cdefg.");
  setPosition(3, 8);
  clearCells(4);
  EXPECT_EQ(text(3, 8, 8), "..  efg.") << "clear is cut to the rectangle too";
  setPosition(3, 12);
  clearCells(4);
  writeText("Z");
  EXPECT_EQ(text(3, 12, 6), "   ...") << "the column advanced past the edge: nothing written";
  setPosition(5, 10);
  writeText("out");
  EXPECT_EQ(ch(5, 10), ' ') << "a row outside the rectangle writes nothing";
}

TEST_F(DuokeysScreen, ControlSequencesInTextModes) {
  start(pc::Adapter::vga, 3);
  writeLine(1, 0, "a\xFF_b\xFF.c\xFF" "4d\xFF" "0e\xFF+f");
  EXPECT_EQ(text(1, 0, 7), "abcde\xFF+");
  EXPECT_EQ(at(1, 0), 0x07);
  EXPECT_EQ(at(1, 1), 0x0F) << "intensity on";
  EXPECT_EQ(at(1, 2), 0x07) << "intensity off";
  EXPECT_EQ(at(1, 3), 0x03) << "4 xor the base attribute";
  EXPECT_EQ(at(1, 4), 0x07);
  EXPECT_EQ(at(1, 5), 0x07) << "byte 255 before another character shows";
  writeLine(2, 0, "\xFF_x");
  writeLine(2, 1, "y");
  EXPECT_EQ(at(2, 0), 0x0F);
  EXPECT_EQ(at(2, 1), 0x07) << "every text starts in the base attribute";
  writeLine(3, 0, "end\xFF");
  EXPECT_EQ(text(3, 0, 4), "end\xFF");
}

TEST_F(DuokeysScreen, GraphicsModeDrawsFromTheFontsInTwoBanks) {
  start(pc::Adapter::vga, 6);
  writeLine(2, 3, "Ab");
  EXPECT_TRUE(drawn(2, 3, glyph(0, 'A')));
  EXPECT_TRUE(drawn(2, 4, glyph(0, 'b')));
  EXPECT_EQ(pixels(2, 5, 0), 0);
  EXPECT_NE(pc::peekb(pc::kColorSegment, 0x2000 + 2 * 320 + 3), 0) << "pixel row 1 of 'A' in the odd bank";
  EXPECT_EQ(pc::peekb(pc::kColorSegment, 2 * 320 + 3), glyph(0, 'A')[0]);
  EXPECT_EQ(pc::peekb(pc::kColorSegment, 2 * 320 + 3 * 80 + 3), glyph(0, 'A')[6]);
}

TEST_F(DuokeysScreen, ControlSequencesInGraphicsMode) {
  start(pc::Adapter::vga, 6);
  writeLine(0, 0, "a\xFF" "1b\xFF" "2c\xFF" "7d\xFF" "5e\xFF_f\xFF.g\xFF" "0h\xFF=i");
  EXPECT_TRUE(drawn(0, 0, glyph(0, 'a')));
  EXPECT_TRUE(drawn(0, 1, glyph(1, 'b')));
  EXPECT_TRUE(drawn(0, 2, glyph(2, 'c')));
  EXPECT_TRUE(drawn(0, 3, glyph(7, 'd')));
  EXPECT_TRUE(drawn(0, 4, glyph(5, 'e')));
  EXPECT_TRUE(drawn(0, 5, glyph(5, 'f'), true)) << "underlined: the last pixel row filled";
  EXPECT_TRUE(drawn(0, 6, glyph(5, 'g')));
  EXPECT_TRUE(drawn(0, 7, glyph(0, 'h')));
  EXPECT_TRUE(drawn(0, 8, glyph(0, '\xFF')));
  EXPECT_TRUE(drawn(0, 9, glyph(0, '=')));
  // Slots name the fonts; fonts differ.
  EXPECT_NE(std::string(reinterpret_cast<const char*>(glyph(0, 'b')), 8),
            std::string(reinterpret_cast<const char*>(glyph(1, 'b')), 8));
  // The font and the underline go on into the next text; clearing wipes the pixels.
  writeLine(1, 0, "\xFF_\xFF" "3u");
  writeLine(2, 0, "v");
  EXPECT_TRUE(drawn(2, 0, glyph(3, 'v'), true));
  setPosition(2, 0);
  clearCells(1);
  const uint8_t blank[8] = {};
  EXPECT_TRUE(drawn(2, 0, blank));
}

}  // namespace
