#pragma once
// What the font generators share: code page 866's box-drawing characters made from their
// arms, and its shades and blocks, for glyphs eight pixels wide and of any height.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace glyphs {

template <std::size_t Rows>
using Glyph = std::array<uint8_t, Rows>;  // row 0 at the top, bit 7 the leftmost pixel

// The sides a box character joins to its centre: 0 none, 1 single line, 2 double line.
struct Arms {
  int up, down, left, right;
};

constexpr int kFirstBox = 0xB3;
// B3h to DAh in code page order.
constexpr Arms kBoxArms[] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 2, 2, 0},
    {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1},
    {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1},
    {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2},
    {1, 0, 2, 2}, {2, 0, 1, 1}, {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},
};

struct Span {
  int from, to;  // inclusive
};

// Where lines run across one axis (rows for horizontal lines, columns for vertical ones):
// a single line, and the two rails of a double line either side of it. A double line's
// gap is where a single line would run.
struct Lines {
  Span single, before, after;

  Span band(int kind) const { return kind == 2 ? Span{before.from, after.to} : single; }
};

// An arm runs from its edge to the far side of the lines it meets; a double arm's gap
// stops short of a single line across it and runs on into a double line's gap, so double
// frames keep their inner and outer rails.
template <std::size_t Rows>
Glyph<Rows> boxGlyph(const Arms& a, const Lines& horizontal, const Lines& vertical) {
  constexpr int kLast = static_cast<int>(Rows) - 1, kRight = 7;
  const int across = std::max(a.up, a.down), along = std::max(a.left, a.right);
  const Span centreColumns = vertical.band(across), centreRows = horizontal.band(along);
  const Span gapRows = horizontal.single, gapColumns = vertical.single;
  std::array<std::array<bool, 8>, Rows> ink{};
  auto paint = [&](Span rows, Span columns, bool value) {
    for (int y = rows.from; y <= rows.to; ++y)
      for (int x = columns.from; x <= columns.to; ++x) ink[y][x] = value;
  };
  if (a.left) paint(horizontal.band(a.left), {0, centreColumns.to}, true);
  if (a.right) paint(horizontal.band(a.right), {centreColumns.from, kRight}, true);
  if (a.up) paint({0, centreRows.to}, vertical.band(a.up), true);
  if (a.down) paint({centreRows.from, kLast}, vertical.band(a.down), true);
  if (a.left == 2) paint(gapRows, {0, across == 1 ? gapColumns.from - 1 : gapColumns.to}, false);
  if (a.right == 2) paint(gapRows, {across == 1 ? gapColumns.to + 1 : gapColumns.from, kRight}, false);
  if (a.up == 2) paint({0, along == 1 ? gapRows.from - 1 : gapRows.to}, gapColumns, false);
  if (a.down == 2) paint({along == 1 ? gapRows.to + 1 : gapRows.from, kLast}, gapColumns, false);
  Glyph<Rows> g{};
  for (int y = 0; y <= kLast; ++y)
    for (int x = 0; x <= kRight; ++x)
      if (ink[y][x]) g[y] |= static_cast<uint8_t>(0x80 >> x);
  return g;
}

constexpr uint8_t kBlockCodes[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};

// The shades (B0h-B2h) repeat a pair of rows, from its first row or, with `shifted`, from
// its second; the blocks (DBh-DFh) are the full cell and its halves.
template <std::size_t Rows>
Glyph<Rows> blockGlyph(uint8_t code, bool shifted = false) {
  constexpr uint8_t kShades[3][2] = {{0x88, 0x22}, {0xAA, 0x55}, {0x77, 0xDD}};
  constexpr int kHalf = static_cast<int>(Rows) / 2;
  Glyph<Rows> g{};
  for (int y = 0; y < static_cast<int>(Rows); ++y) {
    switch (code) {
      case 0xB0: case 0xB1: case 0xB2: g[y] = kShades[code - 0xB0][(y + shifted) % 2]; break;
      case 0xDB: g[y] = 0xFF; break;
      case 0xDC: g[y] = y >= kHalf ? 0xFF : 0x00; break;
      case 0xDD: g[y] = 0xF0; break;
      case 0xDE: g[y] = 0x0F; break;
      case 0xDF: g[y] = y < kHalf ? 0xFF : 0x00; break;
      default: break;
    }
  }
  return g;
}

}  // namespace glyphs
