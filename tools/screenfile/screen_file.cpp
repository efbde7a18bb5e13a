#include "screen_file.h"

std::vector<std::string> utf8Glyphs(const std::string& text) {
  std::vector<std::string> glyphs;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    glyphs.push_back(text.substr(i, length));
    i += length;
  }
  return glyphs;
}

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<ScreenFile> readScreenFile(std::istream& in) {
  ScreenFile s;
  std::string line;
  for (int r = 0; r < ScreenFile::kRows; ++r) {
    if (!std::getline(in, line)) return std::nullopt;
    const auto glyphs = utf8Glyphs(line);
    if (glyphs.size() != ScreenFile::kColumns) return std::nullopt;
    for (int c = 0; c < ScreenFile::kColumns; ++c) s.glyph[r][c] = glyphs[c];
  }
  for (int r = 0; r < ScreenFile::kRows; ++r) {
    if (!std::getline(in, line) || line.size() != 2 * ScreenFile::kColumns) return std::nullopt;
    for (int c = 0; c < ScreenFile::kColumns; ++c) {
      // Not stoi: it throws on a byte that is no digit, and takes a sign or a blank.
      const int high = hexDigit(line[2 * c]), low = hexDigit(line[2 * c + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      s.attr[r][c] = static_cast<uint8_t>(high << 4 | low);
    }
  }
  std::string word, visible;
  if (!(in >> word >> s.cursorRow >> s.cursorColumn >> visible) || word != "cursor") return std::nullopt;
  s.cursorVisible = visible == "visible";
  return s;
}
