// Makes the graphics kit's font: reads the drawn glyphs, adds the box-drawing characters,
// shades and blocks, and writes the 256 glyphs of code page 866 as a C++ table.
//
//   fontgen GLYPHS.txt OUT.inc

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "box_glyphs.h"

namespace {

constexpr int kRows = 16;
using Glyph = glyphs::Glyph<kRows>;

std::array<Glyph, 256> font{};
std::array<bool, 256> defined{};

[[noreturn]] void fail(int line, const std::string& why) {
  std::cerr << "fontgen: line " << line << ": " << why << "\n";
  std::exit(1);
}

int first_ink_row(const Glyph& g) {
  for (int r = 0; r < kRows; ++r)
    if (g[r]) return r;
  return kRows;
}

// A mark above a letter: just above a capital, or above the body of a small letter.
void add_mark(Glyph& g, const std::string& mark, int line) {
  const int top = first_ink_row(g) - 2;
  if (top < 0) fail(line, "no room for the mark");
  if (mark == "dots") {
    g[top] |= 0x66;
  } else if (mark == "breve") {
    if (top < 1) fail(line, "no room for the breve");
    g[top - 1] |= 0x44;
    g[top] |= 0x38;
  } else {
    fail(line, "unknown mark " + mark);
  }
}

void read_glyphs(const char* path) {
  std::ifstream in(path);
  if (!in) fail(0, std::string("cannot read ") + path);
  std::string text;
  int code = -1, row = 0, number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (text.empty() || text == "#" || text.rfind("# ", 0) == 0) continue;  // ink rows start with '#' too
    if (text[0] == '@') {
      std::istringstream words(text.substr(1));
      std::string hex, option;
      words >> hex;
      code = std::stoi(hex, nullptr, 16);
      if (code < 0 || code > 255 || defined[code]) fail(number, "code missing, out of range or given twice");
      defined[code] = true;
      row = 3;
      while (words >> option) {
        if (option.rfind("top=", 0) == 0) {
          row = std::stoi(option.substr(4));
        } else if (option[0] == '=') {
          int from = std::stoi(option.substr(1), nullptr, 16);
          if (from < 0 || from > 255 || !defined[from]) fail(number, "copies a glyph not drawn yet");
          font[code] = font[from];
          row = kRows;  // no rows follow a copy
        } else {
          add_mark(font[code], option, number);
        }
      }
      continue;
    }
    if (code < 0 || row >= kRows || text.size() != 8) fail(number, "a row of eight columns, inside a glyph");
    uint8_t bits = 0;
    for (char c : text) {
      if (c != '#' && c != '.') fail(number, "rows hold '#' and '.' only");
      bits = static_cast<uint8_t>(bits << 1 | (c == '#'));
    }
    font[code][row++] = bits;
  }
}

// Frame lines: single lines along row 8 and column 3, double lines along rows 7 and 9 and
// columns 2 and 4.
constexpr glyphs::Lines kHorizontalLines{{8, 8}, {7, 7}, {9, 9}};
constexpr glyphs::Lines kVerticalLines{{3, 3}, {2, 2}, {4, 4}};

void define(int code, const Glyph& g) {
  if (defined[code]) fail(0, "code " + std::to_string(code) + " is made, not drawn");
  font[code] = g;
  defined[code] = true;
}

Glyph rows(int from, int to, uint8_t bits) {
  Glyph g{};
  for (int r = from; r <= to; ++r) g[r] = bits;
  return g;
}

void make_the_rest() {
  define(0x00, Glyph{});
  define(0xFF, Glyph{});
  for (uint8_t c : glyphs::kBlockCodes) define(c, glyphs::blockGlyph<kRows>(c, true));
  for (std::size_t i = 0; i < std::size(glyphs::kBoxArms); ++i)
    define(glyphs::kFirstBox + static_cast<int>(i),
           glyphs::boxGlyph<kRows>(glyphs::kBoxArms[i], kHorizontalLines, kVerticalLines));
  define(0xFE, rows(5, 10, 0x7E));
}

void write_table(const char* path) {
  for (int c = 0; c < 256; ++c)
    if (!defined[c]) fail(0, "no glyph for code " + std::to_string(c));
  std::ofstream out(path);
  out << "// Made by tools/fontgen from gfx/font/glyphs.txt: edit that, not this.\n"
      << "constexpr uint8_t kFont[256][16] = {\n";
  for (int c = 0; c < 256; ++c) {
    out << "    {";
    for (int r = 0; r < kRows; ++r) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", font[c][r]);
      out << hex << (r + 1 < kRows ? ", " : "");
    }
    out << "},\n";
  }
  out << "};\n";
  if (!out) fail(0, std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fontgen GLYPHS.txt OUT.inc\n";
    return 2;
  }
  read_glyphs(argv[1]);
  make_the_rest();
  write_table(argv[2]);
  return 0;
}
