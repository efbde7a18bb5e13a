// Code page 866 with the PC font: what each cell byte looks like, as UTF-8.

#include <array>

#include "present.h"

namespace pc {

namespace {

// 1-31 are the font's symbols, not control codes.
constexpr std::array<std::string_view, 32> kLow = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};

constexpr std::array<std::string_view, 128> kHigh = {
    "А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "Й", "К", "Л", "М", "Н", "О", "П",
    "Р", "С", "Т", "У", "Ф", "Х", "Ц", "Ч", "Ш", "Щ", "Ъ", "Ы", "Ь", "Э", "Ю", "Я",
    "а", "б", "в", "г", "д", "е", "ж", "з", "и", "й", "к", "л", "м", "н", "о", "п",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "р", "с", "т", "у", "ф", "х", "ц", "ч", "ш", "щ", "ъ", "ы", "ь", "э", "ю", "я",
    // No-break space at the end shows as a plain blank.
    "Ё", "ё", "Є", "є", "Ї", "ї", "Ў", "ў", "°", "∙", "·", "√", "№", "¤", "■", " "};

// Indexed by code - 32: 'A' is 65, so entry 33.
constexpr std::string_view kAscii =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

}  // namespace

std::string_view glyph_utf8(uint8_t code) {
  if (code < 32) return kLow[code];
  if (code == 127) return "⌂";
  if (code < 127) return kAscii.substr(code - 32, 1);
  return kHigh[code - 128];
}

// Line ends are not kept: byte 10 comes out as the symbol ◙.
std::string screen_text_utf8(std::string_view text) {
  std::string out;
  for (char c : text) out += glyph_utf8(static_cast<uint8_t>(c));
  return out;
}

}  // namespace pc
