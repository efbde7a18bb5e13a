#include "textfile.h"

#include <algorithm>

namespace {
constexpr std::size_t kReadPiece = 79;
}

Loaded loadText(Editor& editor, std::string_view text) {
  Loaded loaded;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.size() > static_cast<std::size_t>(editor.longestLine())) ++loaded.cut;
    do {
      const std::string_view piece = line.substr(0, kReadPiece);
      if (!editor.addLine(piece)) {
        loaded.ok = false;
        return loaded;
      }
      line.remove_prefix(piece.size());
    } while (!line.empty());
  }
  return loaded;
}
