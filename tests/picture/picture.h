#pragma once
// Reading PNG files back in tests: the size and the RGB colour of every pixel.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace kt {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row from the top
  uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// nullopt when the file is missing or no PNG.
std::optional<Picture> readPicture(const std::filesystem::path& file);

}  // namespace kt
