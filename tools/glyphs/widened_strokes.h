#pragma once
// How both font generators thicken the one-pixel strokes of the glyph drawings: a stroke
// grows to the right a pixel at a time, but never into a pixel that has ink on both sides,
// so a one-pixel opening between two strokes (the middles of m, w, Ж and Ш, the eyes of
// the smiling faces) stays open however wide the strokes become.

#include <cstdint>

namespace glyphs {

// One row with its strokes `width` pixels wide (1 leaves it as drawn), bit 7 the left pixel.
constexpr uint8_t widened(uint8_t row, int width = 2) {
  for (int grown = 1; grown < width; ++grown)
    row = static_cast<uint8_t>(row | ((row >> 1) & ~(row << 1)));
  return row;
}

}  // namespace glyphs
