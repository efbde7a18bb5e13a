// The yardstick for a program's start: a minimal curses program that sets up the terminal,
// draws one full frame (a bar, a framed window with text, a key line) and ends. After the
// frame it writes a marker (an APC string), so a reader can tell when the frame was out.
//
//   curses_minimal [ansi16|truecolor|none]

#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <string_view>

#include "curses_colours.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  initscr();
  bench::CursesColours colours(argc > 1 ? argv[1] : "ansi16");
  constexpr std::string_view kText = "A problem has up to ten alternatives and ten criteria, each with a verbal scale. ";
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      bool frame = r >= 3 && r <= 20 && c >= 10 && c <= 69;
      bool edge = frame && (r == 3 || r == 20 || c == 10 || c == 69);
      unsigned attribute = r == 0 ? 0x70 : r == 24 ? 0x30 : frame ? 0x1F : 0x17;
      wchar_t text[2] = {edge ? (r == 3 || r == 20 ? L'═' : L'║') : frame ? static_cast<wchar_t>(kText[(r * 80 + c) % kText.size()]) : L' ', 0};
      auto [look, pair] = colours.of(attribute);
      cchar_t cell;
      setcchar(&cell, text, look, static_cast<short>(pair), nullptr);
      mvadd_wch(r, c, &cell);
    }
  refresh();
  constexpr std::string_view kMarker = "\x1b_kelvora-frame\x1b\\";
  if (write(STDOUT_FILENO, kMarker.data(), kMarker.size()) < 0) return 1;
  endwin();
  return 0;
}
