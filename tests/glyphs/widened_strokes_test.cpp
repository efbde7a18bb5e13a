// The stroke widening both font generators share: strokes grow to the right but never
// close a one-pixel opening.
#include <gtest/gtest.h>

#include <cstdint>

#include "widened_strokes.h"

namespace {

TEST(WidenedStrokes, OneStrokeGrowsToTheWidthAsked) {
  EXPECT_EQ(glyphs::widened(0x80, 1), 0x80);
  EXPECT_EQ(glyphs::widened(0x80), 0xC0);
  EXPECT_EQ(glyphs::widened(0x80, 3), 0xE0);
  EXPECT_EQ(glyphs::widened(0x01, 3), 0x01) << "nothing grows past the right edge";
  EXPECT_EQ(glyphs::widened(0x88, 3), 0xEE) << "#...# with room to spare";
}

TEST(WidenedStrokes, OnePixelOpeningsStayOpen) {
  for (int width = 1; width <= 4; ++width) {
    EXPECT_EQ(glyphs::widened(0xA8, width) & 0x50, 0) << "#.#.# keeps both openings, width " << width;
    if (width > 1) {
      EXPECT_EQ(glyphs::widened(0xAA, width), 0xAB) << "#.#.#.#. only its last stroke grows, width " << width;
    }
  }
  EXPECT_EQ(glyphs::widened(0x90, 3), 0xDC) << "#..# narrows its opening to a pixel";
  // Any row at any width: a blank pixel with ink on both sides in the drawing stays blank.
  for (int row = 0; row < 256; ++row)
    for (int width = 1; width <= 4; ++width) {
      const auto r = static_cast<uint8_t>(row);
      const auto openings = static_cast<uint8_t>(~r & r << 1 & r >> 1);
      const uint8_t wide = glyphs::widened(r, width);
      EXPECT_EQ(wide & openings, 0) << row << " " << width;
      EXPECT_EQ(wide & r, r) << "no drawn pixel is lost";
    }
}

}  // namespace
