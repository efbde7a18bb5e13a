#include "drawing.h"

#include <algorithm>
#include <cstdint>

#include "con.h"
#include "pc.h"

void bell() { pc::dos_putc(7); }

void showText(int row, int column, std::string_view text, int width) {
  const uint16_t attribute = static_cast<uint16_t>(con_getattr() << 8);
  for (int i = 0; i < width; ++i) {
    const uint8_t c = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : ' ';
    con_put_cell(row, column + i, attribute | c);
  }
}

void showMessage(std::string_view text) {
  constexpr int kRow = 24, kColumns = 80;
  const int shown = std::min(static_cast<int>(text.size()), kColumns);
  showText(kRow, 0, text.substr(0, static_cast<std::size_t>(shown)), shown);
  const uint8_t attribute = con_getattr();
  con_setattr(0x07);
  showText(kRow, shown, "", kColumns - shown);
  con_setattr(attribute);
}
