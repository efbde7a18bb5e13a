#pragma once
// The PC's sixteen colours as window and attribute arguments take them: any of them as a
// foreground, the first eight as a background.

#include <cstdint>

enum PcColour : int {
  kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kLightGrey,
  kDarkGrey, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta, kYellow, kWhite,
};

// A foreground on a background.
struct Colours {
  int fg, bg;
};

// An attribute bit: the character blinks (the background stays one of the first eight).
constexpr uint8_t kBlink = 0x80;

// The attribute byte of a foreground on a background.
constexpr uint8_t attribute_of(int fg, int bg) { return static_cast<uint8_t>(fg + 16 * bg); }
