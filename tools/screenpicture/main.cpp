// screenpicture SCREEN PICTURE.svg: a screen file written by @screen as an SVG picture, in
// the PC's colours, one glyph a cell, for the user guide.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "pc.h"

namespace {

constexpr int kRows = 25, kColumns = 80;
constexpr int kCellWidth = 9, kCellHeight = 17, kBaseline = 13;

struct Screen {
  std::vector<std::vector<std::string>> glyphs;  // rows of UTF-8 glyphs
  std::vector<std::vector<uint8_t>> attributes;
  int cursorRow = 0, cursorColumn = 0;
  bool cursorVisible = false;
};

std::vector<std::string> glyphsOf(const std::string& line) {
  std::vector<std::string> glyphs;
  for (std::size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    glyphs.push_back(line.substr(i, length));
    i += length;
  }
  return glyphs;
}

bool readScreen(std::istream& in, Screen& screen) {
  std::string line;
  for (int r = 0; r < kRows && std::getline(in, line); ++r) {
    screen.glyphs.push_back(glyphsOf(line));
    if (screen.glyphs.back().size() != kColumns) return false;
  }
  for (int r = 0; r < kRows && std::getline(in, line); ++r) {
    if (line.size() != 2 * kColumns) return false;
    std::vector<uint8_t> row;
    for (int c = 0; c < kColumns; ++c) row.push_back(static_cast<uint8_t>(std::stoi(line.substr(2 * c, 2), nullptr, 16)));
    screen.attributes.push_back(row);
  }
  std::string word, visible;
  if (!(in >> word >> screen.cursorRow >> screen.cursorColumn >> visible) || word != "cursor") return false;
  screen.cursorVisible = visible == "visible";
  return screen.glyphs.size() == kRows && screen.attributes.size() == kRows;
}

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
void writeText(std::ostream& out, const std::vector<std::string>& glyphs, int from, int to, int y,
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
void writeRow(std::ostream& out, const Screen& screen, int r) {
  const int y = r * kCellHeight;
  for (int c = 0; c < kColumns;) {
    const int background = screen.attributes[r][c] >> 4 & 7;
    int end = c;
    while (end < kColumns && (screen.attributes[r][end] >> 4 & 7) == background) ++end;
    out << "<rect x=\"" << c * kCellWidth << "\" y=\"" << y << "\" width=\"" << (end - c) * kCellWidth
        << "\" height=\"" << kCellHeight << "\" fill=\"" << colour(background) << "\"/>\n";
    c = end;
  }
  for (int c = 0; c < kColumns;) {
    const int foreground = screen.attributes[r][c] & 15;
    int end = c;
    while (end < kColumns && (screen.attributes[r][end] & 15) == foreground) ++end;
    writeText(out, screen.glyphs[r], c, end, y, colour(foreground));
    c = end;
  }
}

void writePicture(std::ostream& out, const Screen& screen) {
  const int width = kColumns * kCellWidth, height = kRows * kCellHeight;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"DejaVu Sans Mono, monospace\" "
      << "font-size=\"15\" xml:space=\"preserve\">\n";
  for (int r = 0; r < kRows; ++r) writeRow(out, screen, r);
  if (screen.cursorVisible)
    out << "<rect x=\"" << screen.cursorColumn * kCellWidth << "\" y=\"" << (screen.cursorRow + 1) * kCellHeight - 3
        << "\" width=\"" << kCellWidth << "\" height=\"2\" fill=\""
        << colour(screen.attributes[screen.cursorRow][screen.cursorColumn] & 15) << "\"/>\n";
  out << "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: screenpicture SCREEN PICTURE.svg\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  Screen screen;
  if (!in || !readScreen(in, screen)) {
    std::cerr << "screenpicture: " << argv[1] << " is not a screen file written by @screen\n";
    return 1;
  }
  std::ofstream out(argv[2]);
  writePicture(out, screen);
  out.close();
  if (!out) {
    std::cerr << "screenpicture: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
