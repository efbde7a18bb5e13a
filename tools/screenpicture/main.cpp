// screenpicture SCREEN PICTURE.svg: a screen file written by @screen as an SVG picture, in
// the PC's colours, one glyph a cell, for the user guide.

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "pc.h"
#include "screen_file.h"

namespace {

constexpr int kRows = ScreenFile::kRows, kColumns = ScreenFile::kColumns;
constexpr int kCellWidth = 9, kCellHeight = 17, kBaseline = 13;

std::string colour(int pc) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", pc::vga_rgb(pc));
  return text;
}

std::string escaped(const std::string& glyph) {
  if (glyph == "&") return "&amp;";
  if (glyph == "<") return "&lt;";
  if (glyph == ">") return "&gt;";
  return glyph;
}

// The glyphs of cells [from, to) without the blanks at either end, stretched to their cells.
void writeText(std::ostream& out, const std::array<std::string, kColumns>& glyphs, int from, int to, int y,
               const std::string& fill) {
  while (from < to && glyphs[from] == " ") ++from;
  while (to > from && glyphs[to - 1] == " ") --to;
  if (from == to) return;
  std::string text;
  for (int c = from; c < to; ++c) text += escaped(glyphs[c]);
  out << "<text x=\"" << from * kCellWidth << "\" y=\"" << y + kBaseline << "\" textLength=\"" << (to - from) * kCellWidth
      << "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" << fill << "\">" << text << "</text>\n";
}

// Runs of one colour: a rectangle for each background run, a text for each foreground run
// with every glyph placed in its cell.
void writeRow(std::ostream& out, const ScreenFile& screen, int r) {
  const int y = r * kCellHeight;
  for (int c = 0; c < kColumns;) {
    const int background = screen.attr[r][c] >> 4 & 7;
    int end = c;
    while (end < kColumns && (screen.attr[r][end] >> 4 & 7) == background) ++end;
    out << "<rect x=\"" << c * kCellWidth << "\" y=\"" << y << "\" width=\"" << (end - c) * kCellWidth
        << "\" height=\"" << kCellHeight << "\" fill=\"" << colour(background) << "\"/>\n";
    c = end;
  }
  for (int c = 0; c < kColumns;) {
    const int foreground = screen.attr[r][c] & 15;
    int end = c;
    while (end < kColumns && (screen.attr[r][end] & 15) == foreground) ++end;
    writeText(out, screen.glyph[r], c, end, y, colour(foreground));
    c = end;
  }
}

void writePicture(std::ostream& out, const ScreenFile& screen) {
  const int width = kColumns * kCellWidth, height = kRows * kCellHeight;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"DejaVu Sans Mono, monospace\" "
      << "font-size=\"15\" xml:space=\"preserve\">\n";
  for (int r = 0; r < kRows; ++r) writeRow(out, screen, r);
  const bool onScreen = screen.cursorRow >= 0 && screen.cursorRow < kRows && screen.cursorColumn >= 0 &&
                        screen.cursorColumn < kColumns;
  if (screen.cursorVisible && onScreen)
    out << "<rect x=\"" << screen.cursorColumn * kCellWidth << "\" y=\"" << (screen.cursorRow + 1) * kCellHeight - 3
        << "\" width=\"" << kCellWidth << "\" height=\"2\" fill=\""
        << colour(screen.attr[screen.cursorRow][screen.cursorColumn] & 15) << "\"/>\n";
  out << "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: screenpicture SCREEN PICTURE.svg\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  const auto screen = readScreenFile(in);
  if (!screen) {
    std::cerr << "screenpicture: " << argv[1] << " is not a screen file written by @screen\n";
    return 1;
  }
  std::ofstream out(argv[2]);
  writePicture(out, *screen);
  out.close();
  if (!out) {
    std::cerr << "screenpicture: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
