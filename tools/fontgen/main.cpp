// Makes the graphics kit's font: the drawn glyphs of tools/glyphs/drawn_glyphs.h with their
// strokes widened and every row doubled, the box-drawing characters, shades and blocks made
// at the full 16 rows, written as the 256 glyphs of code page 866 in a C++ table.
//
//   fontgen OUT.inc

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "box_glyphs.h"
#include "drawn_glyphs.h"
#include "widened_strokes.h"

namespace {

constexpr int kRows = 16;
using Glyph = glyphs::Glyph<kRows>;
using Font = std::array<Glyph, 256>;

// Frame lines: single lines along row 8 and column 3, double lines along rows 7 and 9 and
// columns 2 and 4.
constexpr glyphs::Lines kHorizontalLines{{8, 8}, {7, 7}, {9, 9}};
constexpr glyphs::Lines kVerticalLines{{3, 3}, {2, 2}, {4, 4}};

// Each row of the 8 x 8 drawing twice, its strokes two pixels wide but where that would
// close a gap. A drawn diagonal moves a column a row, so here it moves a column every two
// rows, an even staircase whose two-pixel steps overlap by a pixel, so it stays joined
// side by side.
Glyph doubled(const glyphs::Glyph<8>& strokes) {
  Glyph g{};
  for (int r = 0; r < kRows; ++r) g[r] = glyphs::widened(strokes[r / 2]);
  return g;
}

Font make_font() {
  const glyphs::Strokes drawn = glyphs::strokes();
  Font font{};  // 00h and FFh stay blank, and so does the space, which is not drawn
  for (int c = 0; c < 256; ++c)
    if (drawn.drawn[c]) font[c] = doubled(drawn.glyph[c]);
  for (uint8_t c : glyphs::kBlockCodes) font[c] = glyphs::blockGlyph<kRows>(c, true);
  for (std::size_t i = 0; i < std::size(glyphs::kBoxArms); ++i)
    font[glyphs::kFirstBox + i] = glyphs::boxGlyph<kRows>(glyphs::kBoxArms[i], kHorizontalLines, kVerticalLines);
  return font;
}

bool write_table(const Font& font, const char* path) {
  std::ofstream out(path);
  out << "// Made by tools/fontgen from tools/glyphs/drawn_glyphs.h: edit that, not this.\n"
      << "constexpr uint8_t kFont[256][16] = {\n";
  for (const Glyph& g : font) {
    out << "    {";
    for (int r = 0; r < kRows; ++r) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", g[r]);
      out << hex << (r + 1 < kRows ? ", " : "");
    }
    out << "},\n";
  }
  out << "};\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fontgen OUT.inc\n";
    return 2;
  }
  if (!write_table(make_font(), argv[1])) {
    std::cerr << "fontgen: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
