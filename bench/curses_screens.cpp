// Shows @screen files with ncurses, one frame each, on the terminal it runs on, the way a
// straightforward curses port of the suite would: every cell with its glyph and its
// attribute's colours. After each frame it writes a marker (an APC string the reader
// removes), so that the frames can be told apart in the byte stream.
//
//   curses_screens ansi16|truecolor|none FILE...
// ansi16 wants TERM=xterm-256color (16 colours), truecolor TERM=xterm-direct.

#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>

#include "curses_colours.h"
#include "session.h"

namespace {

wchar_t code_point(const std::string& utf8) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  if (utf8.empty()) return L' ';
  if (byte(0) < 0x80) return byte(0);
  if (byte(0) < 0xE0) return static_cast<wchar_t>((byte(0) & 0x1F) << 6 | (byte(1) & 0x3F));
  if (byte(0) < 0xF0) return static_cast<wchar_t>((byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
  return static_cast<wchar_t>((byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F));
}

void draw(const kt::Screen& screen, bench::CursesColours& colours) {
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      wchar_t text[2] = {code_point(screen.glyph[r][c]), 0};
      cchar_t cell;
      auto [attributes, pair] = colours.of(screen.attr[r][c]);
      setcchar(&cell, text, attributes, static_cast<short>(pair), nullptr);
      mvadd_wch(r, c, &cell);
    }
  curs_set(screen.cursorVisible ? 1 : 0);
  move(screen.cursorRow, screen.cursorColumn);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: curses_screens ansi16|truecolor|none FILE...\n");
    return 2;
  }
  std::setlocale(LC_ALL, "C.UTF-8");
  initscr();
  bench::CursesColours colours(argv[1]);
  constexpr std::string_view kMarker = "\x1b_kelvora-frame\x1b\\";
  for (int i = 2; i < argc; ++i) {
    auto screen = kt::readScreen(argv[i]);
    if (!screen) {
      endwin();
      std::fprintf(stderr, "not a screen file: %s\n", argv[i]);
      return 1;
    }
    draw(*screen, colours);
    refresh();
    if (write(STDOUT_FILENO, kMarker.data(), kMarker.size()) < 0) break;
  }
  endwin();
  return 0;
}
