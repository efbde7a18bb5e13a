// Draws the key help's six 8 x 8 fonts for code page 866 and writes them as the C++ data
// file the program is built from (a build step, like fontgen):  duofont OUT.cpp
//
// The six fonts (regular, italic, bold, bold italic, light, light italic) are made from the
// one-pixel strokes of tools/glyphs/drawn_glyphs.h, which the graphics kit's font shares.
// Box drawing, shades and blocks are made from their arms and are the same in every font,
// so frames join whatever font draws them.

#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "box_glyphs.h"
#include "drawn_glyphs.h"
#include "widened_strokes.h"

namespace {

using Glyph = glyphs::Glyph<8>;

// Frame lines: a single line is one pixel high and two wide; double lines keep a gap of
// the same size between their rails.
constexpr glyphs::Lines kHorizontalLines{{3, 3}, {2, 2}, {4, 4}};
constexpr glyphs::Lines kVerticalLines{{3, 4}, {1, 2}, {5, 6}};

enum Style { kRegular, kItalic, kBold, kBoldItalic, kLight, kLightItalic };
constexpr const char* kStyleNames[] = {"regular", "italic", "bold", "bold italic", "light", "light italic"};

// The top rows lean one pixel to the right.
Glyph slanted(Glyph g) {
  for (int y = 0; y < 3; ++y) g[y] = static_cast<uint8_t>(g[y] >> 1);
  return g;
}

// Regular strokes are two pixels wide and bold ones three, light ones one pixel moved
// right; widening never closes a one-pixel opening between strokes.
Glyph styled(const Glyph& strokes, Style style) {
  Glyph g{};
  for (int y = 0; y < 8; ++y) {
    uint8_t b = strokes[y];
    if (style == kRegular || style == kItalic) g[y] = glyphs::widened(b, 2);
    else if (style == kBold || style == kBoldItalic) g[y] = glyphs::widened(b, 3);
    else g[y] = static_cast<uint8_t>(b >> 1);
  }
  return style == kItalic || style == kBoldItalic || style == kLightItalic ? slanted(g) : g;
}

using Font = std::array<Glyph, 256>;

Font makeFont(Style style) {
  const glyphs::Strokes drawn = glyphs::strokes();
  Font font{};
  for (int c = 0; c < 256; ++c)
    if (drawn.drawn[c]) font[c] = styled(drawn.glyph[c], drawn.letter[c] ? style : kRegular);
  for (std::size_t i = 0; i < std::size(glyphs::kBoxArms); ++i)
    font[glyphs::kFirstBox + i] = glyphs::boxGlyph<8>(glyphs::kBoxArms[i], kHorizontalLines, kVerticalLines);
  for (uint8_t c : glyphs::kBlockCodes) font[c] = glyphs::blockGlyph<8>(c);
  return font;
}

bool writeFonts(const char* path) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fprintf(out,
               "// Made by tools/duofont from tools/glyphs/drawn_glyphs.h: edit that, not this.\n"
               "// The key help's six 8 x 8 fonts for code page 866, 8 bytes a character, top row first.\n\n"
               "#include \"fonts.h\"\n\n"
               "const uint8_t kFonts[kFontCount][kFontBytes] = {\n");
  for (int style = kRegular; style <= kLightItalic; ++style) {
    std::fprintf(out, "    {\n        // %s\n", kStyleNames[style]);
    Font font = makeFont(static_cast<Style>(style));
    for (int c = 0; c < 256; ++c) {
      std::fprintf(out, "        ");
      for (int y = 0; y < 8; ++y) std::fprintf(out, "0x%02X,%s", font[c][y], y < 7 ? " " : "");
      std::fprintf(out, "  // %02X\n", c);
    }
    std::fprintf(out, "    },\n");
  }
  std::fprintf(out, "};\n");
  const bool written = !std::ferror(out);
  return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: duofont OUT.cpp\n");
    return 2;
  }
  if (!writeFonts(argv[1])) {
    std::fprintf(stderr, "duofont: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
