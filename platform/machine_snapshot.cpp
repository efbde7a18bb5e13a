// Screen files of scripted runs (@screen): a text page as glyphs, attributes and the
// cursor; a graphics mode's picture as a PNG image (in programs built with the graphics
// display: others cannot write one).

#include <string>

#include "graphics.h"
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

}  // namespace

bool write_screen_file(const char* path) {
  // A snapshot is read when the run is over; it need not wait for the disk.
  if (text_mode()) return host().replace_file(path, text_snapshot(), Devices::write_through, Durability::handover);
  const GraphicsDisplay* display = graphics_display();
  return display && host().replace_file(path, display->encode_png(graphics_frame()), Devices::write_through,
                                        Durability::handover);
}

}  // namespace pc::machine
