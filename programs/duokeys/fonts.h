#pragma once
// The six 8 x 8 fonts of the graphics mode (256 characters of 8 bytes, top row first) and
// the ten font slots the word processor's font numbers name.

#include <cstdint>

constexpr int kFontCount = 6;
constexpr int kFontBytes = 2048;

// Regular, italic, bold, bold italic, light, light italic.
extern const uint8_t kFonts[kFontCount][kFontBytes];

constexpr int kFontSlots = 10;
constexpr int kFontOfSlot[kFontSlots] = {0, 1, 2, 3, 4, 4, 0, 5, 0, 0};
