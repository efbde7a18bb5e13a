#pragma once
// How the curses programs of bench/ show a PC attribute: colour pairs of the 16 ANSI
// colours or of the exact VGA colours (a direct-colour terminal), or, without colour,
// reverse, bold, blink and the underline of red as the suite shows them.

#include <curses.h>

#include <string_view>
#include <utility>

namespace bench {

class CursesColours {
 public:
  explicit CursesColours(std::string_view mode) : colour_(mode != "none") {
    if (!colour_) return;
    start_color();
    bool direct = mode == "truecolor";
    for (int fg = 0; fg < 16; ++fg)
      for (int bg = 0; bg < 8; ++bg)
        init_extended_pair(pair(fg, bg), direct ? rgb(fg) : ansi(fg), direct ? rgb(bg) : ansi(bg));
  }

  // The attributes and the colour pair of a cell.
  std::pair<attr_t, int> of(unsigned attribute) const {
    int fg = attribute & 15, bg = attribute >> 4 & 7;
    attr_t blink = attribute & 0x80 ? A_BLINK : A_NORMAL;
    if (colour_) return {blink, pair(fg, bg)};
    attr_t look = blink | (fg >= 8 ? A_BOLD : A_NORMAL) | (luminance(bg) > luminance(fg) ? A_REVERSE : A_NORMAL) |
                  ((fg & 7) == kRed || bg == kRed ? A_UNDERLINE : A_NORMAL);
    return {look, 0};
  }

 private:
  static constexpr int kRed = 4;
  static int pair(int fg, int bg) { return 1 + fg * 8 + bg; }
  // PC order is blue-green-red, ANSI order red-green-blue.
  static int ansi(int c) { return (c & 8) | (c & 2) | (c >> 2 & 1) | (c & 1) << 2; }
  static int rgb(int c) {
    if (c == 6) return 0xAA5500;
    int low = c & 8 ? 0x55 : 0, high = c & 8 ? 0xFF : 0xAA;
    auto part = [&](int bit) { return c & bit ? high : low; };
    return part(4) << 16 | part(2) << 8 | part(1);
  }
  static int luminance(int c) {
    int v = rgb(c);
    return 299 * (v >> 16) + 587 * (v >> 8 & 255) + 114 * (v & 255);
  }
  bool colour_;
};

}  // namespace bench
