// Code page 866 with the PC font: what each cell byte looks like, as UTF-8.

#include <algorithm>
#include <array>

#include "machine_keys.h"
#include "machine_utf8.h"
#include "terminal_present.h"

namespace pc {

namespace {

// 1-31 are the font's symbols, not control codes.
constexpr std::array<std::string_view, 32> kLow = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};

// The entry at index i is byte 128 + i, so the order is the code page itself: index 0 is byte 128,
// "А". kByCodePoint is built from this table, so a change here also changes which typed characters
// are understood.
constexpr std::array<std::string_view, 128> kHigh = {
    "А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "Й", "К", "Л", "М", "Н", "О", "П",
    "Р", "С", "Т", "У", "Ф", "Х", "Ц", "Ч", "Ш", "Щ", "Ъ", "Ы", "Ь", "Э", "Ю", "Я",
    "а", "б", "в", "г", "д", "е", "ж", "з", "и", "й", "к", "л", "м", "н", "о", "п",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "р", "с", "т", "у", "ф", "х", "ц", "ч", "ш", "щ", "ъ", "ы", "ь", "э", "ю", "я",
    // The last is the no-break space, shown as a plain blank.
    "Ё", "ё", "Є", "є", "Ї", "ї", "Ў", "ў", "°", "∙", "·", "√", "№", "¤", "■", "\u00A0"};
// glyph_utf8 tests for this byte because its entry in kHigh is the real U+00A0, which typed input
// needs but the screen should show as a blank.
constexpr uint8_t kNoBreakSpace = 0xFF;

// The 95 characters from blank (32) to tilde (126) in code order, so glyph_utf8 can cut one out at
// code - 32.
constexpr std::string_view kAscii =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// The bytes 128..255 by the character each stands for, from kHigh: typed characters are
// read back through the same table the screen is drawn with.
struct Typed {
  char32_t code_point;
  uint8_t code;
};

// Worked out at compile time and sorted by code point for the binary search in cp866_byte. The
// first entry is U+00A0 with code 255, the smallest code point in kHigh.
constexpr auto kByCodePoint = [] {
  std::array<Typed, kHigh.size()> table{};
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    table[i] = {read_utf8(kHigh[i]).code_point, static_cast<uint8_t>(128 + i)};
  std::sort(table.begin(), table.end(), [](Typed a, Typed b) { return a.code_point < b.code_point; });
  return table;
}();

// Checks that each entry of kHigh is exactly one whole UTF-8 character and not ASCII, so a
// mistyped entry stops the build.
constexpr bool one_character_each() {
  for (std::string_view glyph : kHigh) {
    auto c = read_utf8(glyph);
    if (c.status != Utf8Character::whole || c.length != glyph.size() || c.code_point < 0x80) return false;
  }
  return true;
}
static_assert(one_character_each(), "each byte stands for one character beyond ASCII");
// In the sorted table equal code points would be neighbours, so comparing neighbours is enough to
// find a character listed twice.
static_assert(std::adjacent_find(kByCodePoint.begin(), kByCodePoint.end(),
                                 [](Typed a, Typed b) { return a.code_point == b.code_point; }) == kByCodePoint.end(),
              "no character stands for two bytes");

}  // namespace

// Empty for the ASCII half. Byte 255 gives the true no-break space here, so the text reads back
// through cp866_byte as the same byte.
std::string_view cp866_character(uint8_t code) { return code < 128 ? std::string_view() : kHigh[code - 128]; }

// Returns 0 for a character outside the upper half, ASCII included. That cannot be mistaken for a
// result, since the codes in the table start at 128: U+0410 gives 128, the letter "q" gives 0.
uint8_t cp866_byte(char32_t code_point) {
  auto at = std::lower_bound(kByCodePoint.begin(), kByCodePoint.end(), code_point,
                             [](Typed entry, char32_t wanted) { return entry.code_point < wanted; });
  return at != kByCodePoint.end() && at->code_point == code_point ? at->code : 0;
}

// Gives a picture for each of the 256 bytes, so a cell is never left without a glyph. The views
// point into constant tables and stay valid.
std::string_view glyph_utf8(uint8_t code) {
  if (code < 32) return kLow[code];
  // The font draws byte 127 as a house; it is a control code in ASCII and so is not in kAscii.
  if (code == 127) return "⌂";
  if (code < 127) return kAscii.substr(code - 32, 1);
  if (code == kNoBreakSpace) return " ";
  return kHigh[code - 128];
}

namespace {

// The two conversions below differ only in bytes 0-31 and 127: either the font's symbols or
// blanks. The reserve is a lower bound, as box-drawing characters take three bytes each.
std::string utf8_of_bytes(std::string_view text, bool controls_as_blanks) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<uint8_t>(c);
    out += controls_as_blanks && (code < 32 || code == 127) ? " " : glyph_utf8(code);
  }
  return out;
}

}  // namespace

// For text as the screen shows it: byte 1 becomes a face.
std::string screen_text_utf8(std::string_view text) { return utf8_of_bytes(text, false); }

// For text as text: a stray control byte becomes a blank instead of a font symbol.
std::string utf8_of_cp866(std::string_view text) { return utf8_of_bytes(text, true); }

}  // namespace pc
