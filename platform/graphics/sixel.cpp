// Pictures as sixels, encoded here: every colour of the picture's palette exactly, no
// dithering and no blending, and the picture scaled by nearest neighbour, so that a pixel
// of the picture is a block of whole screen pixels. (A general encoder quantises the
// colours anew and smooths when it scales.)

#include <algorithm>
#include <vector>

#include "images.h"

namespace pc::graphics {

namespace {

constexpr int kBand = 6;  // pixel rows a sixel holds

// A colour channel in the sixel's percent.
int percent(uint8_t value) { return (value * 100 + 127) / 255; }

void append_number(std::string& out, int n) { out += std::to_string(n); }

// Each target position's pixel of the source: the nearest below its centre.
std::vector<int> nearest(int source, int target) {
  std::vector<int> map(static_cast<std::size_t>(target));
  for (int i = 0; i < target; ++i) map[static_cast<std::size_t>(i)] = static_cast<int>((2LL * i + 1) * source / (2LL * target));
  return map;
}

// One colour's sixels along a band, runs of the same one repeated (!n); the empty ones at
// its end are left out.
void append_row(std::string& out, const uint8_t* bits, int width) {
  while (width > 0 && bits[width - 1] == 0) --width;
  for (int x = 0; x < width;) {
    int run = 1;
    while (x + run < width && bits[x + run] == bits[x]) ++run;
    const char sixel = static_cast<char>('?' + bits[x]);
    if (run > 3) {
      out += '!';
      append_number(out, run);
      out += sixel;
    } else {
      out.append(static_cast<std::size_t>(run), sixel);
    }
    x += run;
  }
}

}  // namespace

std::string sixel_bytes(const PixelFrame& frame, int width, int height) {
  if (frame.empty() || frame.palette.empty() || width < 1 || height < 1) return {};
  const std::size_t colours = std::min<std::size_t>(frame.palette.size(), 256);
  // Level 2 aspect (1:1 with the raster's), the pixels not drawn left as they are.
  std::string out = "\x1bP0;1;0q\"1;1;";
  append_number(out, width);
  out += ';';
  append_number(out, height);
  for (std::size_t c = 0; c < colours; ++c) {
    const machine::Rgb& rgb = frame.palette[c];
    out += '#';
    append_number(out, static_cast<int>(c));
    out += ";2;";
    append_number(out, percent(rgb.r));
    out += ';';
    append_number(out, percent(rgb.g));
    out += ';';
    append_number(out, percent(rgb.b));
  }
  const std::vector<int> columns = nearest(frame.width, width), rows = nearest(frame.height, height);
  std::vector<uint8_t> bits(colours * static_cast<std::size_t>(width));
  std::vector<bool> used(colours);
  for (int top = 0; top < height; top += kBand) {
    if (top > 0) out += '-';  // the next band (none after the last, which could scroll)
    std::fill(bits.begin(), bits.end(), 0);
    std::fill(used.begin(), used.end(), false);
    for (int k = 0; k < kBand && top + k < height; ++k) {
      const uint8_t* source = frame.pixels + static_cast<std::size_t>(rows[static_cast<std::size_t>(top + k)]) * frame.width;
      for (int x = 0; x < width; ++x) {
        const std::size_t c = source[columns[static_cast<std::size_t>(x)]] % colours;
        bits[c * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] |= static_cast<uint8_t>(1 << k);
        used[c] = true;
      }
    }
    bool first = true;
    for (std::size_t c = 0; c < colours; ++c) {
      if (!used[c]) continue;
      if (!first) out += '$';  // back to the band's start for the next colour
      first = false;
      out += '#';
      append_number(out, static_cast<int>(c));
      append_row(out, bits.data() + c * static_cast<std::size_t>(width), width);
    }
  }
  return out + "\x1b\\";
}

}  // namespace pc::graphics
