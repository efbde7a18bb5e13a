// Video memory written directly. Text modes keep cells of character and attribute, 160
// bytes a row; in mode 6 a text row is 8 pixel rows of 80 bytes, the even ones in the
// first bank and the odd ones in the bank at 2000h.

#include "screen.h"

#include <algorithm>

#include "bios.h"
#include "cells.h"
#include "fonts.h"
#include "pc.h"

namespace {

constexpr int kColumns = 80;
constexpr int kOffEdge = 1000;  // a column past any right edge
constexpr uint16_t kOddBank = 0x2000;
constexpr int kPixelRowBytes = 80;
constexpr int kCellPixels = 8;                            // a cell of mode 6 is 8 x 8 pixels
constexpr int kGraphicsRowBytes = kCellPixels * kPixelRowBytes / 2;  // a text row's bytes in each bank
constexpr uint8_t kIntensity = 0x08;

struct ScreenState {
  int mode = kGraphics;
  int top = 0, left = 0, bottom = 24, right = 79;
  int rowOffset = 0;
  int column = 0;
  uint8_t baseAttribute = 7;
  uint8_t attribute = 7;
  const uint8_t* font = kFonts[kFontOfSlot[0]];
  bool underline = false;
};

ScreenState screen;

// Colour text memory is written on the horizontal retrace only, so the picture does not flicker.
void putTextCell(int column, uint8_t ch, uint8_t attribute) {
  uint16_t segment = screen.mode == kMonoText ? pc::kMonoSegment : pc::kColorSegment;
  auto offset = static_cast<uint16_t>(screen.rowOffset + column * 2);
  RetraceWindow retrace(screen.mode == kColourText, RetraceWindow::horizontal);
  pc::pokeb(segment, offset, ch);
  pc::pokeb(segment, offset + 1, attribute);
}

// The 8 pixel rows of a cell; a null glyph clears them. The character is told as well, for
// a terminal that shows the picture as symbols.
void putGlyph(int column, uint8_t ch, const uint8_t* glyph, bool underline) {
  const char shown = static_cast<char>(ch);
  pc::picture_text(column * kCellPixels, screen.rowOffset / kGraphicsRowBytes * kCellPixels, kCellPixels, kCellPixels,
                   std::string_view(&shown, 1), 1, underline);
  for (int line = 0; line < 8; ++line) {
    uint8_t bits = glyph ? glyph[line] : 0;
    if (underline && line == 7) bits = 0xFF;
    auto offset = static_cast<uint16_t>((line & 1 ? kOddBank : 0) + screen.rowOffset + (line >> 1) * kPixelRowBytes + column);
    pc::pokeb(pc::kColorSegment, offset, bits);
  }
}

void putChar(uint8_t ch) {
  if (screen.mode == kGraphics) putGlyph(screen.column, ch, screen.font + ch * 8, screen.underline);
  else putTextCell(screen.column, ch, screen.attribute);
}

bool controlLetter(char c) { return c == '.' || c == '_' || (c >= '0' && c <= '9'); }

// Carries out a control sequence; false when the letter makes none and byte 255 shows.
bool control(char letter) {
  if (!controlLetter(letter)) return false;
  bool graphics = screen.mode == kGraphics;
  if (letter == '.') {
    if (graphics) screen.underline = false;
    else screen.attribute &= ~kIntensity;
  } else if (letter == '_') {
    if (graphics) screen.underline = true;
    else screen.attribute |= kIntensity;
  } else {
    int digit = letter - '0';
    if (graphics) screen.font = kFonts[kFontOfSlot[digit]];
    else screen.attribute = static_cast<uint8_t>(digit ^ screen.baseAttribute);
  }
  return true;
}

void checkDisplay() {
  int mode = pc::peekb(pc::kBiosDataSegment, 0x49);
  if (mode != kColourText && mode != kGraphics && mode != kMonoText) {
    mode = kColourText;
    bios::set_mode(kColourText);
  }
  screen.mode = mode;
}

}  // namespace

int shownLength(std::string_view text) {
  int cells = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++cells)
    if (text[i] == kControl && i + 1 < text.size() && controlLetter(text[i + 1])) {
      ++i;
      --cells;
    }
  return cells;
}

void startScreen() {
  screen = ScreenState{};
  checkDisplay();
}

int displayMode() { return screen.mode; }

void setRectangle(int top, int left, int bottom, int right) {
  screen.top = top;
  screen.left = left;
  screen.bottom = bottom;
  screen.right = right;
}

void setPosition(int row, int column) {
  if (row < screen.top || row > screen.bottom) {
    screen.column = kOffEdge;
    return;
  }
  screen.rowOffset = row * (screen.mode == kGraphics ? kGraphicsRowBytes : 160);
  screen.column = column;
}

void clearCells(int n) {
  int first = std::max(screen.column, screen.left);
  int last = std::min(screen.column + n - 1, screen.right);
  for (int c = first; c <= last; ++c) {
    if (screen.mode == kGraphics) putGlyph(c, ' ', nullptr, false);
    else putTextCell(c, ' ', screen.baseAttribute);
  }
  screen.column += n;
}

void writeText(std::string_view text) {
  screen.attribute = screen.baseAttribute;
  for (std::size_t i = 0; i < text.size() && screen.column <= screen.right; ++i) {
    if (text[i] == kControl && i + 1 < text.size() && control(text[i + 1])) {
      ++i;
      continue;
    }
    if (screen.column >= screen.left) putChar(static_cast<uint8_t>(text[i]));
    ++screen.column;
  }
}

void writeLine(int row, int column, std::string_view text) {
  setPosition(row, column);
  clearCells(kColumns);
  setPosition(row, column);
  writeText(text);
}
