// Makes the graphics kit's font: reads the drawn glyphs, adds the box-drawing characters,
// shades and blocks, and writes the 256 glyphs of code page 866 as a C++ table.
//
//   fontgen GLYPHS.txt OUT.inc

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr int kRows = 16;
using Glyph = std::array<uint8_t, kRows>;  // row 0 at the top, bit 7 the leftmost pixel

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

// Box drawing: each character joins the cell's centre to some of its edges with single
// (1) or double (2) lines. Single lines run along row 8 and column 3; double lines along
// rows 7 and 9 and columns 2 and 4, meeting the lines across them at their inner or
// outer corner.
struct Joins {
  int left, right, up, down;
};

void dot(Glyph& g, int x, int y) { g[y] |= static_cast<uint8_t>(0x80 >> x); }
void across(Glyph& g, int y, int from, int to) {
  for (int x = from; x <= to; ++x) dot(g, x, y);
}
void along(Glyph& g, int x, int from, int to) {
  for (int y = from; y <= to; ++y) dot(g, x, y);
}

// Where a line parallel to one side stops at the lines across it: `near` is the side the
// line faces, `far` the other.
int stop(int near, int far, int inner, int outer, int centre) {
  if (near) return near == 2 ? inner : centre;
  if (far) return far == 2 ? outer : centre;
  return centre;
}

Glyph box(const Joins& j) {
  Glyph g{};
  const int vertical = std::max(j.up, j.down), horizontal = std::max(j.left, j.right);
  const int single_h_left = vertical == 2 ? 4 : 3, single_h_right = vertical == 2 ? 2 : 3;
  const int single_v_up = horizontal == 2 ? 9 : 8, single_v_down = horizontal == 2 ? 7 : 8;
  if (j.right == 1) across(g, 8, single_h_right, 7);
  if (j.left == 1) across(g, 8, 0, single_h_left);
  if (j.up == 1) along(g, 3, 0, single_v_up);
  if (j.down == 1) along(g, 3, single_v_down, 15);
  if (j.right == 2) {
    across(g, 7, stop(j.up, j.down, 4, 2, 3), 7);
    across(g, 9, stop(j.down, j.up, 4, 2, 3), 7);
  }
  if (j.left == 2) {
    across(g, 7, 0, stop(j.up, j.down, 2, 4, 3));
    across(g, 9, 0, stop(j.down, j.up, 2, 4, 3));
  }
  if (j.up == 2) {
    along(g, 2, 0, stop(j.left, j.right, 7, 9, 8));
    along(g, 4, 0, stop(j.right, j.left, 7, 9, 8));
  }
  if (j.down == 2) {
    along(g, 2, stop(j.left, j.right, 9, 7, 8), 15);
    along(g, 4, stop(j.right, j.left, 9, 7, 8), 15);
  }
  return g;
}

// B3-DA in code page order: left, right, up, down.
constexpr Joins kBoxes[] = {
    {0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}, {1, 0, 2, 2}, {1, 0, 0, 2}, {2, 0, 0, 1}, {2, 0, 2, 2},
    {0, 0, 2, 2}, {2, 0, 0, 2}, {2, 0, 2, 0}, {1, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 1, 0},
    {1, 1, 1, 0}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 0}, {1, 1, 1, 1}, {0, 2, 1, 1}, {0, 1, 2, 2},
    {0, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 0}, {2, 2, 0, 2}, {0, 2, 2, 2}, {2, 2, 0, 0}, {2, 2, 2, 2},
    {2, 2, 1, 0}, {1, 1, 2, 0}, {2, 2, 0, 1}, {1, 1, 0, 2}, {0, 1, 2, 0}, {0, 2, 1, 0}, {0, 2, 0, 1},
    {0, 1, 0, 2}, {1, 1, 2, 2}, {2, 2, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 1},
};

void define(int code, const Glyph& g) {
  if (defined[code]) fail(0, "code " + std::to_string(code) + " is made, not drawn");
  font[code] = g;
  defined[code] = true;
}

Glyph pattern(uint8_t even, uint8_t odd) {
  Glyph g{};
  for (int r = 0; r < kRows; ++r) g[r] = r % 2 ? odd : even;
  return g;
}

Glyph rows(int from, int to, uint8_t bits) {
  Glyph g{};
  for (int r = from; r <= to; ++r) g[r] = bits;
  return g;
}

void make_the_rest() {
  define(0x00, Glyph{});
  define(0xFF, Glyph{});
  define(0xB0, pattern(0x22, 0x88));
  define(0xB1, pattern(0x55, 0xAA));
  define(0xB2, pattern(0xDD, 0x77));
  for (int i = 0; i < 40; ++i) define(0xB3 + i, box(kBoxes[i]));
  define(0xDB, rows(0, 15, 0xFF));
  define(0xDC, rows(8, 15, 0xFF));
  define(0xDD, rows(0, 15, 0xF0));
  define(0xDE, rows(0, 15, 0x0F));
  define(0xDF, rows(0, 7, 0xFF));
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
