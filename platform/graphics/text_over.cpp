// The characters a program drew into its picture, written over the picture's symbols as
// text: symbols of a few pixels each cannot show a glyph of 8 x 16, and text can.

#include <algorithm>
#include <span>
#include <vector>

#include "images.h"
#include "terminal_look.h"

namespace pc::graphics {

namespace {

using machine::PictureCharacter;
using machine::Rgb;

// What one cell of the terminal shows over the picture.
struct Over {
  bool set = false;
  uint8_t code = ' ';
  int foreground = 7, background = 0;  // PC colours
  bool underline = false;
};

// The PC colour nearest to a palette's colour (every palette here has PC colours).
int pc_colour(const Rgb& rgb) {
  int best = 0, best_distance = 1 << 30;
  for (int c = 0; c < 16; ++c) {
    const Rgb& v = machine::kVgaColours[c];
    const int distance = (v.r - rgb.r) * (v.r - rgb.r) + (v.g - rgb.g) * (v.g - rgb.g) + (v.b - rgb.b) * (v.b - rgb.b);
    if (distance < best_distance) best = c, best_distance = distance;
  }
  return best;
}

// The colour behind a character: the commonest in its cell other than its own.
int background_of(const PixelFrame& frame, const PictureCharacter& ch) {
  std::vector<int> count(frame.palette.size());
  for (int y = std::max(ch.y, 0); y < std::min(ch.y + ch.height, frame.height); ++y)
    for (int x = std::max(ch.x, 0); x < std::min(ch.x + ch.width, frame.width); ++x)
      if (const uint8_t c = frame.pixels[static_cast<std::size_t>(y) * frame.width + x] % count.size(); c != ch.colour) ++count[c];
  const auto most = std::max_element(count.begin(), count.end());
  return most == count.end() || *most == 0 ? 0 : static_cast<int>(most - count.begin());
}

// A stretch of characters side by side on one line of the picture (the text arrives in
// reading order).
struct Run {
  std::size_t first, count;
};

std::vector<Run> runs_of(std::span<const PictureCharacter> text) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!runs.empty()) {
      const PictureCharacter& last = text[runs.back().first + runs.back().count - 1];
      if (text[i].y == last.y && text[i].height == last.height && text[i].x == last.x + last.width) {
        ++runs.back().count;
        continue;
      }
    }
    runs.push_back({i, 1});
  }
  return runs;
}

// A stretch of text goes to the terminal side by side, from the cell under its first
// character's centre (wherever the terminal's cells are not the picture's, spaced out it
// could not be read); the other terminal cells it covers (by their centre across, by a
// quarter of their height down) show its background, so no part of a glyph shows as dots.
std::vector<Over> cells_over(const PixelFrame& frame, const Canvas& canvas) {
  std::vector<Over> cells(static_cast<std::size_t>(canvas.columns) * canvas.rows);
  const double cell_w = static_cast<double>(frame.width) / canvas.columns, cell_h = static_cast<double>(frame.height) / canvas.rows;
  auto at = [&](int r, int c) -> Over& { return cells[static_cast<std::size_t>(r) * canvas.columns + c]; };
  for (const Run& run : runs_of(frame.text)) {
    const PictureCharacter& first = frame.text[run.first];
    const double left = first.x, right = first.x + static_cast<double>(first.width) * run.count;
    const double top = first.y, bottom = first.y + first.height;
    const int background = pc_colour(frame.palette[static_cast<std::size_t>(background_of(frame, first))]);
    for (int r = std::max(0, static_cast<int>(top / cell_h)); r < canvas.rows && r * cell_h < bottom; ++r) {
      if ((std::min((r + 1) * cell_h, bottom) - std::max(r * cell_h, top)) * 4 < cell_h) continue;
      for (int c = 0; c < canvas.columns; ++c)
        if (const double centre = (c + 0.5) * cell_w; centre >= left && centre < right && !at(r, c).set)
          at(r, c) = {true, ' ', 0, background, false};
    }
    const double middle_y = top + first.height / 2.0;
    if (middle_y < 0 || middle_y >= frame.height) continue;
    const int row = static_cast<int>(middle_y / cell_h);
    const int column = static_cast<int>(std::max(0.0, left + first.width / 2.0) / cell_w);
    for (std::size_t k = 0; k < run.count && column + static_cast<int>(k) < canvas.columns; ++k) {
      const PictureCharacter& ch = frame.text[run.first + k];
      if (ch.x + ch.width / 2.0 < 0 || ch.x + ch.width / 2.0 >= frame.width) continue;  // cut off in the picture
      at(row, column + static_cast<int>(k)) = {true, ch.code, pc_colour(frame.palette[ch.colour % frame.palette.size()]),
                                              pc_colour(frame.palette[static_cast<std::size_t>(background_of(frame, ch))]),
                                              ch.underline};
    }
  }
  return cells;
}

// The rendition of a cell: its colours, or without colour reverse video where the
// background is the lighter.
std::string sgr(const Over& cell, ColourMode colours) {
  std::string out = "\x1b[0";
  if (colours == ColourMode::none) {
    if (luminance(cell.background) > luminance(cell.foreground)) out += ";7";
  } else {
    out += ';';
    append_colour(out, cell.foreground, false, colours);
    out += ';';
    append_colour(out, cell.background, true, colours);
  }
  if (cell.underline) out += ";4";
  return out + 'm';
}

}  // namespace

std::string text_over_bytes(const PixelFrame& frame, const Canvas& canvas, ColourMode colours) {
  if (frame.text.empty() || frame.palette.empty()) return {};
  const std::vector<Over> cells = cells_over(frame, canvas);
  std::string out, pen;
  for (int r = 0; r < canvas.rows; ++r) {
    bool in_run = false;
    for (int c = 0; c < canvas.columns; ++c) {
      const Over& cell = cells[static_cast<std::size_t>(r) * canvas.columns + c];
      if (!cell.set) {
        in_run = false;
        continue;
      }
      if (!in_run) out += "\x1b[" + std::to_string(r + 1) + ';' + std::to_string(c + 1) + 'H';
      in_run = true;
      if (std::string next = sgr(cell, colours); next != pen) {
        out += next;
        pen = next;
      }
      out += glyph_utf8(cell.code);
    }
  }
  return out + "\x1b[0m";
}

}  // namespace pc::graphics
