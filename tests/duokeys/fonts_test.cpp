// The key help's fonts as tools/duofont draws them at build time: whole, their strokes
// kept apart, the same glyphs as the graphics kit's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "drawn_glyphs.h"
#include "fonts.h"
#include "gfx.h"
#include "pc.h"
#include "pc_testing.h"
#include "session.h"

namespace {

const uint8_t* glyph(int font, uint8_t c) { return kFonts[font] + c * 8; }

bool blank(int font, uint8_t c) {
  for (int i = 0; i < 8; ++i)
    if (glyph(font, c)[i]) return false;
  return true;
}

TEST(DuokeysFonts, EveryFontHasTheCodePagesLettersAndFrames) {
  for (int f = 0; f < kFontCount; ++f) {
    for (int c = 0x21; c < 0x7F; ++c) EXPECT_FALSE(blank(f, static_cast<uint8_t>(c))) << f << " " << c;
    for (int c = 0x80; c < 0xF8; ++c) EXPECT_FALSE(blank(f, static_cast<uint8_t>(c))) << f << " " << c;
    EXPECT_TRUE(blank(f, ' '));
    // Frames and blocks are alike in every font, so they join.
    for (int c = 0xB0; c < 0xE0; ++c)
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(glyph(f, static_cast<uint8_t>(c))), 8),
                std::string(reinterpret_cast<const char*>(glyph(0, static_cast<uint8_t>(c))), 8));
  }
  EXPECT_EQ(glyph(0, 0xDB)[3], 0xFF);
  EXPECT_EQ(glyph(0, 0xCD)[2], 0xFF) << "a double line's rails";
  EXPECT_EQ(glyph(0, 0xCD)[3], 0x00);
  EXPECT_EQ(glyph(0, 0xCD)[4], 0xFF);
  EXPECT_EQ(glyph(0, 0xBA)[0], glyph(0, 0xBA)[7]);
}

// The blank pixels of a drawn row that have ink on both sides: the openings between strokes.
uint8_t openings(uint8_t row) { return static_cast<uint8_t>(~row & row << 1 & row >> 1); }

// How far right a font moves a row of a letter: light strokes a pixel, the italic top rows
// another.
int shift(int font, int row) {
  const bool italic = font == 1 || font == 3 || font == 5;
  return (font >= 4 ? 1 : 0) + (italic && row < 3 ? 1 : 0);
}

// Widened strokes do not run together: m, M, W and Ш stay readable in the regular and bold
// fonts, with a blank pixel wherever the drawing leaves one between two strokes.
TEST(DuokeysFonts, WidenedStrokesKeepTheOpeningsBetweenThem) {
  const glyphs::Strokes drawn = glyphs::strokes();
  for (int f : {0, 2}) {
    for (uint8_t c : {uint8_t{'m'}, uint8_t{'M'}, uint8_t{'W'}, uint8_t{0x98}}) {
      int open = 0;
      for (int r = 0; r < 8; ++r) {
        const uint8_t gaps = openings(drawn.glyph[c][r]);
        open += gaps != 0;
        EXPECT_EQ(glyph(f, c)[r] & gaps, 0) << "font " << f << " code " << int{c} << " row " << r;
      }
      EXPECT_GT(open, 0) << int{c};
    }
  }
  EXPECT_EQ(glyph(0, 'm')[3], 0xAC) << "#.#.##..";
  EXPECT_EQ(glyph(2, 'm')[3], 0xAE) << "#.#.###.";
  EXPECT_EQ(glyph(0, 0x98)[0], 0xAC);
  EXPECT_EQ(glyph(2, 0x98)[0], 0xAE);
  // and every other drawn glyph in every font, the symbols drawn alike in all of them
  for (int f = 0; f < kFontCount; ++f)
    for (int c = 1; c < 256; ++c) {
      if (!drawn.drawn[c]) continue;
      for (int r = 0; r < 8; ++r) {
        const int by = drawn.letter[c] ? shift(f, r) : 0;
        const uint8_t gaps = static_cast<uint8_t>(openings(drawn.glyph[c][r]) >> by);
        EXPECT_EQ(glyph(f, static_cast<uint8_t>(c))[r] & gaps, 0) << "font " << f << " code " << c << " row " << r;
      }
    }
}

// The graphics kit's 8 x 16 glyph of a code, as the kit draws it at the top left.
std::array<uint8_t, 16> kitGlyph(uint8_t code, const GfxBox& display) {
  uint8_t* memory = pc::memory(pc::kVgaSegment);
  std::fill_n(memory, 640 * 16, 0);
  const char text[] = {static_cast<char>(code), 0};
  gfx_text(15, gfx_replace, 0, 479 - gfx_cell_top(), text, display);
  std::array<uint8_t, 16> rows{};
  for (int r = 0; r < 16; ++r)
    for (int x = 0; x < 8; ++x)
      if (memory[r * 640 + x] == 15) rows[r] |= static_cast<uint8_t>(0x80 >> x);
  return rows;
}

// The kit's font is drawn from the same strokes: each row twice, the strokes widened as in
// the regular font but for a pixel that would close a gap (the light font is the strokes
// moved a pixel right, the PC symbols excepted). Its frames and blocks are its own.
TEST(DuokeysFonts, TheGraphicsKitDrawsTheSameGlyphsTwiceAsTall) {
  kt::Sandbox box;
  setenv("KELVORA_GRAPHICS", box.path("kit.png").c_str(), 1);
  pc::reset_machine(pc::Adapter::vga);
  ASSERT_EQ(gfx_open(), 1);
  const GfxBox display = gfx_extent();
  for (int c = 1; c < 256; ++c) {
    if (c >= 0xB0 && c < 0xE0) continue;
    const auto kit = kitGlyph(static_cast<uint8_t>(c), display);
    const uint8_t* regular = glyph(0, static_cast<uint8_t>(c));
    const uint8_t* light = glyph(4, static_cast<uint8_t>(c));
    const bool letter = std::string(reinterpret_cast<const char*>(regular), 8) !=
                        std::string(reinterpret_cast<const char*>(light), 8);
    for (int r = 0; r < 8; ++r) {
      SCOPED_TRACE("code " + std::to_string(c) + " row " + std::to_string(r));
      EXPECT_EQ(kit[2 * r], kit[2 * r + 1]);
      EXPECT_EQ(kit[2 * r] & ~regular[r], 0);
      EXPECT_EQ(kit[2 * r] != 0, regular[r] != 0);
      if (letter) {
        EXPECT_EQ(light[r] << 1 & ~kit[2 * r], 0);
      }
    }
  }
  EXPECT_EQ(kitGlyph('m', display)[6], 0xAC) << "m keeps its two openings";  // #.#.##..
  gfx_close();
  unsetenv("KELVORA_GRAPHICS");
}

TEST(DuokeysFonts, SlotsNameTheSixFonts) {
  const int expected[kFontSlots] = {0, 1, 2, 3, 4, 4, 0, 5, 0, 0};
  for (int s = 0; s < kFontSlots; ++s) EXPECT_EQ(kFontOfSlot[s], expected[s]) << s;
  for (int a = 0; a < kFontCount; ++a)
    for (int b = a + 1; b < kFontCount; ++b)
      EXPECT_NE(std::string(reinterpret_cast<const char*>(glyph(a, 'R')), 8),
                std::string(reinterpret_cast<const char*>(glyph(b, 'R')), 8))
          << a << " " << b;
}

}  // namespace
