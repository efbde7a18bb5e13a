// Sixel images read back: their palette, their size and every pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "images.h"

namespace {

using pc::graphics::Canvas;
using pc::graphics::ImageKind;
using pc::machine::Rgb;

// A sixel image decoded: its declared size, its colour registers (in percent) and the
// register each pixel was drawn with (-1: none).
struct Sixels {
  int width = 0, height = 0;
  std::map<int, std::vector<int>> registers;
  std::vector<std::vector<int>> pixels;
  int at(int x, int y) const { return y < static_cast<int>(pixels.size()) && x < static_cast<int>(pixels[y].size()) ? pixels[y][x] : -1; }
};

std::vector<int> numbers(const std::string& s, std::size_t& i) {
  std::vector<int> out{0};
  while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ';')) {
    if (s[i] == ';') out.push_back(0);
    else out.back() = out.back() * 10 + (s[i] - '0');
    ++i;
  }
  return out;
}

Sixels decode(const std::string& bytes) {
  Sixels image;
  std::size_t i = bytes.find("\x1bP");
  if (i == std::string::npos || (i = bytes.find('q', i)) == std::string::npos) return image;
  const std::size_t end = bytes.find("\x1b\\", i);
  int x = 0, band = 0, colour = 0;
  for (++i; i < end;) {
    const char c = bytes[i];
    if (c == '"') {
      auto raster = numbers(bytes, ++i);
      if (raster.size() == 4) image.width = raster[2], image.height = raster[3];
    } else if (c == '#') {
      auto p = numbers(bytes, ++i);
      colour = p[0];
      if (p.size() == 5) image.registers[p[0]] = {p[2], p[3], p[4]};
    } else if (c == '$') {
      x = 0, ++i;
    } else if (c == '-') {
      x = 0, band += 6, ++i;
    } else {
      int count = 1;
      if (c == '!') count = numbers(bytes, ++i)[0];
      const int bits = bytes[i++] - '?';
      for (int k = 0; k < count; ++k, ++x)
        for (int row = 0; row < 6; ++row)
          if (bits >> row & 1) {
            if (image.pixels.size() <= static_cast<std::size_t>(band + row)) image.pixels.resize(band + row + 1);
            auto& line = image.pixels[band + row];
            if (static_cast<int>(line.size()) <= x) line.resize(x + 1, -1);
            line[x] = colour;
          }
    }
  }
  return image;
}

// Stripes of the 16 PC colours, a colour a column of 40 pixels, in 640 x 480.
struct Stripes {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480);
  Stripes() {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = static_cast<uint8_t>(x / 40);
  }
  pc::machine::PixelFrame frame() const { return {640, 480, pixels.data(), pc::machine::kVgaColours, {}}; }
};

int percent(uint8_t v) { return (v * 100 + 127) / 255; }

// The picture's 16 colours exactly, and no other: a blend or a dithered pixel would take a
// register of its own or another stripe's.
TEST(Sixel, SixteenColoursGoOutAsThemselves) {
  Stripes stripes;
  const Sixels image = decode(pc::graphics::image_bytes(stripes.frame(), ImageKind::sixel, Canvas{80, 25, 6, 13},
                                                        pc::ColourMode::ansi16));
  ASSERT_EQ(image.registers.size(), 16u);
  for (int c = 0; c < 16; ++c) {
    const Rgb& rgb = pc::machine::kVgaColours[c];
    EXPECT_EQ(image.registers.at(c), (std::vector<int>{percent(rgb.r), percent(rgb.g), percent(rgb.b)})) << c;
  }
  EXPECT_EQ(image.registers.at(12), (std::vector<int>{100, 33, 33}));  // FF5555
  for (int y = 0; y < 325; ++y)
    for (int x = 0; x < 480; ++x) ASSERT_EQ(image.at(x, y), (2 * x + 1) * 640 / 960 / 40) << x << "," << y;
}

// The image covers the whole screen the picture stands for, every row of it, and where the
// cells allow, each pixel of the picture is a block of whole pixels (mode 6's 640 x 200 on
// 8 x 16 cells: two rows each).
TEST(Sixel, CoversTheScreenInWholePixels) {
  std::vector<uint8_t> pixels(640 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = static_cast<uint8_t>((x + y) % 3 == 0);
  static constexpr Rgb kTwo[2] = {{0, 0, 0}, {255, 255, 255}};
  const pc::machine::PixelFrame frame{640, 200, pixels.data(), kTwo, {}};
  const Sixels image = decode(pc::graphics::image_bytes(frame, ImageKind::sixel, Canvas{80, 25, 8, 16}, pc::ColourMode::ansi16));
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 400);
  ASSERT_EQ(image.pixels.size(), 400u);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(image.at(x, y), pixels[y / 2 * 640 + x]) << x << "," << y;
}

}  // namespace
