#pragma once
// The graphics display's parts: PNG images, the kinds of terminal image, and the bytes
// that show a picture in a terminal.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <optional>
#include <string>
#include <string_view>

#include "graphics.h"

namespace pc::graphics {

using machine::PixelFrame;

// A PNG image of the picture, its palette kept (exact colours, small files).
std::string encode_png(const PixelFrame& frame);

enum class ImageKind { symbols, sixel, kitty, iterm2 };

std::optional<ImageKind> image_kind_named(std::string_view name);
// KELVORA_GRAPHICS_MODE, when it names a kind (symbols, sixel, kitty, iterm2).
std::optional<ImageKind> chosen_image_kind();
// What chafa's terminal database says of the terminal the environment names.
ImageKind database_image_kind();
// The parameters of a primary device attributes answer ("62;4;22") include sixels (4).
bool attributes_say_sixel(std::string_view parameters);

// Where the picture goes: the whole terminal, its cells `cell_width` x `cell_height` pixels.
struct Canvas {
  int columns = 80, rows = 25;
  int cell_width = 8, cell_height = 16;
};

// The bytes that show the picture stretched over the canvas from the top left corner, as
// the PC's monitor showed every mode over its whole screen.
std::string image_bytes(const PixelFrame& frame, ImageKind kind, const Canvas& canvas, ColourMode colours);

// The characters drawn into the picture as text over its symbols, each at the terminal
// cell its own cell's centre falls in (empty when there are none).
std::string text_over_bytes(const PixelFrame& frame, const Canvas& canvas, ColourMode colours);

// The picture as one sixel image of width x height pixels: its palette's colours exactly,
// scaled by nearest neighbour.
std::string sixel_bytes(const PixelFrame& frame, int width, int height);

// The bytes that clear the screen before a picture is first shown there.
std::string clear_screen_bytes(const PixelFrame& frame, ImageKind kind);

// The bytes that remove what image_bytes left on the glass.
std::string_view clear_bytes(ImageKind kind);

}  // namespace pc::graphics
