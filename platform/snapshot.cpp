// Screen files of scripted runs (@screen): a text page as glyphs, attributes and the
// cursor; a graphics page as a PPM image.

#include <array>
#include <string>

#include "host.h"
#include "machine.h"

namespace pc::machine {

namespace {

void hex_byte(std::string& out, uint8_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[value >> 4];
  out += kDigits[value & 15];
}

// Every line is as wide as the widest text mode, so narrower modes are padded with blank
// cells in attribute 00h and one reader fits every file.
std::string text_snapshot() {
  const uint8_t* page = active_page();
  const int rows = text_rows(), columns = text_columns();
  std::string out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kMaxTextColumns; ++c) out += c < columns ? glyph_utf8(page[(r * columns + c) * 2]) : " ";
    out += '\n';
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kMaxTextColumns; ++c) hex_byte(out, c < columns ? page[(r * columns + c) * 2 + 1] : 0);
    out += '\n';
  }
  Frame f = current_frame();
  out += "cursor " + std::to_string(f.cursor_row) + " " + std::to_string(f.cursor_column) +
         (f.cursor_visible ? " visible\n" : " hidden\n");
  return out;
}

// CGA graphics: even pixel rows in the first bank, odd rows 2000h further, 80 bytes a row.
std::string graphics_snapshot() {
  bool two_colour = shared().bios[kMode] == 6;
  int width = two_colour ? 640 : 320, height = 200;
  constexpr std::array<uint32_t, 2> kMono = {0x000000, 0xFFFFFF};
  const std::array<uint32_t, 4> four = shared().bios[kMode] == 5
                                           ? std::array<uint32_t, 4>{0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA}
                                           : std::array<uint32_t, 4>{0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};
  std::string out = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  const uint8_t* video = shared().color;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = video + (y & 1) * 0x2000 + (y >> 1) * 80;
    for (int x = 0; x < width; ++x) {
      uint32_t rgb = two_colour ? kMono[row[x >> 3] >> (7 - (x & 7)) & 1] : four[row[x >> 2] >> (6 - 2 * (x & 3)) & 3];
      out += static_cast<char>(rgb >> 16);
      out += static_cast<char>(rgb >> 8 & 0xFF);
      out += static_cast<char>(rgb & 0xFF);
    }
  }
  return out;
}

}  // namespace

bool write_screen_file(const char* path) {
  return host().replace_file(path, text_mode() ? text_snapshot() : graphics_snapshot());
}

}  // namespace pc::machine
