// The font generators' box drawing: frames tiled from it close up, with no gap where
// two characters meet and no stray link between a double line's rails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box_glyphs.h"

namespace {

// The line geometries of the key help's 8 x 8 fonts and of the graphics kit's 8 x 16 font.
constexpr glyphs::Lines kEightRows[2] = {{{3, 3}, {2, 2}, {4, 4}}, {{3, 4}, {1, 2}, {5, 6}}};
constexpr glyphs::Lines kSixteenRows[2] = {{{8, 8}, {7, 7}, {9, 9}}, {{3, 3}, {2, 2}, {4, 4}}};

using Picture = std::vector<std::vector<bool>>;

// Rows of code page characters, box characters and spaces, drawn one pixel a bool.
template <std::size_t Rows>
Picture tiled(const std::vector<std::string>& text, const glyphs::Lines (&lines)[2]) {
  Picture p(text.size() * Rows, std::vector<bool>(text[0].size() * 8));
  for (std::size_t row = 0; row < text.size(); ++row)
    for (std::size_t column = 0; column < text[row].size(); ++column) {
      auto code = static_cast<uint8_t>(text[row][column]);
      if (code == ' ') continue;
      auto g = glyphs::boxGlyph<Rows>(glyphs::kBoxArms[code - glyphs::kFirstBox], lines[0], lines[1]);
      for (std::size_t y = 0; y < Rows; ++y)
        for (int x = 0; x < 8; ++x) p[row * Rows + y][column * 8 + x] = g[y] & (0x80 >> x);
    }
  return p;
}

// The number of areas of ink (or of background) that touch side by side.
int areas(Picture p, bool ink) {
  int count = 0;
  for (std::size_t y0 = 0; y0 < p.size(); ++y0)
    for (std::size_t x0 = 0; x0 < p[0].size(); ++x0) {
      if (p[y0][x0] != ink) continue;
      ++count;
      std::vector<std::pair<std::size_t, std::size_t>> todo{{y0, x0}};
      p[y0][x0] = !ink;
      while (!todo.empty()) {
        auto [y, x] = todo.back();
        todo.pop_back();
        const std::pair<std::size_t, std::size_t> next[] = {{y - 1, x}, {y + 1, x}, {y, x - 1}, {y, x + 1}};
        for (auto [ny, nx] : next)
          if (ny < p.size() && nx < p[0].size() && p[ny][nx] == ink) {
            p[ny][nx] = !ink;
            todo.push_back({ny, nx});
          }
      }
    }
  return count;
}

// Where two characters meet, each inks the same pixels along the seam as the other.
bool seamsMeet(const Picture& p, std::size_t rows) {
  for (std::size_t y = 0; y < p.size(); ++y)
    for (std::size_t x = 8; x < p[0].size(); x += 8)
      if (p[y][x - 1] != p[y][x]) return false;
  for (std::size_t y = rows; y < p.size(); y += rows)
    for (std::size_t x = 0; x < p[0].size(); ++x)
      if (p[y - 1][x] != p[y][x]) return false;
  return true;
}

struct Frame {
  const char* name;
  std::vector<std::string> text;
  int inkAreas, backgroundAreas;
};

// Four boxes in a frame, in each kind of line. Double lines: the outer rail and each box's
// inner rail; the gap between rails runs through the frame as one channel. Mixed lines
// close each double segment's gap with the single line across it.
const Frame kFrames[] = {
    {"single", {"\xDA\xC4\xC2\xC4\xBF", "\xB3 \xB3 \xB3", "\xC3\xC4\xC5\xC4\xB4", "\xB3 \xB3 \xB3", "\xC0\xC4\xC1\xC4\xD9"}, 1, 5},
    {"double", {"\xC9\xCD\xCB\xCD\xBB", "\xBA \xBA \xBA", "\xCC\xCD\xCE\xCD\xB9", "\xBA \xBA \xBA", "\xC8\xCD\xCA\xCD\xBC"}, 5, 6},
    {"double across", {"\xD5\xCD\xD1\xCD\xB8", "\xB3 \xB3 \xB3", "\xC6\xCD\xD8\xCD\xB5", "\xB3 \xB3 \xB3", "\xD4\xCD\xCF\xCD\xBE"}, 1, 11},
    {"double down", {"\xD6\xC4\xD2\xC4\xB7", "\xBA \xBA \xBA", "\xC7\xC4\xD7\xC4\xB6", "\xBA \xBA \xBA", "\xD3\xC4\xD0\xC4\xBD"}, 1, 11},
};

TEST(BoxGlyphs, FramesCloseUpInBothFonts) {
  for (const Frame& f : kFrames) {
    Picture eight = tiled<8>(f.text, kEightRows), sixteen = tiled<16>(f.text, kSixteenRows);
    EXPECT_TRUE(seamsMeet(eight, 8)) << f.name << " 8 x 8";
    EXPECT_TRUE(seamsMeet(sixteen, 16)) << f.name << " 8 x 16";
    EXPECT_EQ(areas(eight, true), f.inkAreas) << f.name << " 8 x 8";
    EXPECT_EQ(areas(eight, false), f.backgroundAreas) << f.name << " 8 x 8";
    EXPECT_EQ(areas(sixteen, true), f.inkAreas) << f.name << " 8 x 16";
    EXPECT_EQ(areas(sixteen, false), f.backgroundAreas) << f.name << " 8 x 16";
  }
}

}  // namespace
