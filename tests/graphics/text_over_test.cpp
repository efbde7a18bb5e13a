// The characters a program drew into its picture, over the picture's symbols as text, as
// a terminal shows them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../presenter/terminal_model.h"
#include "images.h"

namespace {

using pc::graphics::Canvas;
using pc::graphics::ImageKind;
using pc::machine::PictureCharacter;

std::vector<PictureCharacter> line(int x, int y, int width, int height, std::string_view text, uint8_t colour) {
  std::vector<PictureCharacter> out;
  for (char c : text) out.push_back({x, y, width, height, static_cast<uint8_t>(c), colour, false}), x += width;
  return out;
}

// A line of the title (8 x 16 cells at 152, 100 in 640 x 480), in its red, and a mode-6
// line (8 x 8 cells): at 80 x 25 in the cells the picture's cells fall in, larger side by
// side from the cell under the first one.
TEST(TextOverSymbols, TheCharactersDrawnAreTextInTheirColours) {
  std::vector<uint8_t> vga(640 * 480), cga(640 * 200);
  static constexpr pc::machine::Rgb kTwo[2] = {{0, 0, 0}, {255, 255, 255}};
  const auto title = line(152, 100, 8, 16, "KELVORA", 12), page = line(32, 8, 8, 8, "CURSOR", 1);
  struct Row {
    pc::machine::PixelFrame frame;
    Canvas canvas;
    pc::ColourMode colours;
    int row, column;
    kt::Colour foreground;
  };
  const Row rows[] = {
      {{640, 480, vga.data(), pc::machine::kVgaColours, title}, {80, 25}, pc::ColourMode::truecolor, 5, 19, {kt::Colour::rgb, 0xFF5555}},
      {{640, 480, vga.data(), pc::machine::kVgaColours, title}, {80, 25}, pc::ColourMode::ansi16, 5, 19, {kt::Colour::indexed, 9}},
      {{640, 480, vga.data(), pc::machine::kVgaColours, title}, {200, 62}, pc::ColourMode::truecolor, 13, 48, {kt::Colour::rgb, 0xFF5555}},
      {{640, 200, cga.data(), kTwo, page}, {80, 25}, pc::ColourMode::truecolor, 1, 4, {kt::Colour::rgb, 0xFFFFFF}},
      {{640, 200, cga.data(), kTwo, page}, {200, 62}, pc::ColourMode::ansi16, 3, 11, {kt::Colour::indexed, 15}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.canvas.columns) + " x " + std::to_string(row.canvas.rows));
    kt::TerminalModel model(row.canvas.rows, row.canvas.columns);
    model.feed(pc::graphics::image_bytes(row.frame, ImageKind::symbols, row.canvas, row.colours));
    const std::string text = row.frame.text.size() == 7 ? "KELVORA" : "CURSOR";
    EXPECT_EQ(model.row_text(row.row).substr(static_cast<std::size_t>(row.column), text.size()), text) << model.row_text(row.row);
    EXPECT_EQ(model.at(row.row, row.column).rendition.foreground, row.foreground);
    EXPECT_EQ(model.at(row.row, row.column + 1).rendition.background.value, 0u);
  }
}

}  // namespace
