// PNG images of pictures, with their palette: every pixel exact, and small enough to send
// to a terminal many times a second.

#include <png.h>

#include <vector>

#include "images.h"

namespace pc::graphics {

namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

int bit_depth_for(std::size_t colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

// Rows packed at the bit depth, the leftmost pixel in the high bits.
std::vector<uint8_t> packed_rows(const PixelFrame& frame, int depth, std::size_t& stride) {
  const int per_byte = 8 / depth;
  stride = static_cast<std::size_t>((frame.width + per_byte - 1) / per_byte);
  std::vector<uint8_t> rows(stride * static_cast<std::size_t>(frame.height));
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* pixels = frame.pixels + static_cast<std::size_t>(y) * frame.width;
    uint8_t* row = rows.data() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < frame.width; ++x)
      row[x / per_byte] |= static_cast<uint8_t>(pixels[x] << (8 - depth - depth * (x % per_byte)));
  }
  return rows;
}

struct Image {
  png_uint_32 width, height;
  int depth;
  std::vector<png_color> palette;
  std::vector<uint8_t> rows;
  std::size_t stride;
};

// libpng reports errors by longjmp: this part has only C calls and nothing to destroy.
bool write_image(const Image& image, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append, no_flush);
  png_set_IHDR(png, info, image.width, image.height, image.depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
  // Flat pictures of few colours: no row filter.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < image.height; ++y) png_write_row(png, image.rows.data() + image.stride * y);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string encode_png(const PixelFrame& frame) {
  std::string out;
  if (frame.empty() || frame.palette.empty()) return out;
  Image image{static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height),
              bit_depth_for(frame.palette.size()), {}, {}, 0};
  image.rows = packed_rows(frame, image.depth, image.stride);
  for (const machine::Rgb& c : frame.palette) image.palette.push_back({c.r, c.g, c.b});
  if (!write_image(image, out)) out.clear();
  return out;
}

}  // namespace pc::graphics
