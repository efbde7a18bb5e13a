#pragma once
// A screen file as @screen writes it: 25 rows of 80 glyphs in UTF-8, 25 rows of 80
// attributes as two hex digits each, then "cursor ROW COLUMN visible" (or "hidden").

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

struct ScreenFile {
  static constexpr int kRows = 25, kColumns = 80;
  std::array<std::array<std::string, kColumns>, kRows> glyph;  // one UTF-8 glyph per cell
  std::array<std::array<uint8_t, kColumns>, kRows> attr{};
  int cursorRow = 0, cursorColumn = 0;
  bool cursorVisible = false;
};

// nullopt when the text is not in that format.
std::optional<ScreenFile> readScreenFile(std::istream& in);

// UTF-8 text split into its code points.
std::vector<std::string> utf8Glyphs(const std::string& text);
