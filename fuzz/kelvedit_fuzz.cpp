// Fuzz target: any bytes as the editor's text file, and any keys after it, edited in the
// editor's rectangle: the lines stay within their width, the cursor within the rectangle
// and the text, and what would be saved holds as many lines as the editor counts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "con.h"
#include "editor.h"
#include "pc.h"
#include "pc_testing.h"
#include "textfile.h"
#include "winlib_testing.h"

namespace {
constexpr int kHeight = 17;
constexpr std::size_t kMaxKeys = 1000;  // well within the type-ahead
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes: how many of the rest are the file; the bytes after it are keys,
  // two to a key (character, then scan code).
  const std::size_t fileSize = std::min<std::size_t>((data[0] | data[1] << 8), size - 2);
  std::string_view file(reinterpret_cast<const char*>(data) + 2, fileSize);
  pc::reset_machine(pc::Adapter::vga);
  winlib_reset_for_tests();
  con_open();
  Editor editor(4, 1, 20, 57, 0x71);
  if (!loadText(editor, file).ok) std::abort();
  editor.toStart();
  const uint8_t* keys = data + 2 + fileSize;
  const std::size_t keyCount = std::min((size - 2 - fileSize) / 2, kMaxKeys);
  for (std::size_t i = 0; i < keyCount; ++i) pc::push_key(static_cast<uint16_t>(keys[2 * i] | keys[2 * i + 1] << 8));
  pc::push_key(0x2D00);  // Alt+X
  const int count = editor.run();
  if (editor.cursorRow() < 0 || editor.cursorRow() >= kHeight || editor.cursorRow() >= editor.lineNumber() ||
      editor.lineNumber() < 1 || editor.lineNumber() > count || editor.cursorColumn() < 0 ||
      editor.cursorColumn() > static_cast<int>(editor.lineBuffer().size()) || editor.cursorColumn() >= editor.width())
    std::abort();
  const std::string text = editor.text();
  int lines = 0;
  for (std::size_t at = 0, end; at < text.size(); at = end + 1, ++lines) {
    end = text.find('\n', at);
    if (end == std::string::npos || end - at > static_cast<std::size_t>(editor.width())) std::abort();
  }
  if (lines != count) std::abort();
  return 0;
}
