// The look of a cell and the SGR sequences that show it.

#include "terminal_look.h"

#include "graphics.h"
#include "pc.h"

namespace pc {

namespace {

constexpr const auto& kVga = machine::kVgaColours;
using machine::Rgb;

constexpr int kRed = 4;

}  // namespace

int luminance(int colour) {
  const Rgb& c = kVga[colour];
  return 299 * c.r + 587 * c.g + 114 * c.b;
}

// The monochrome adapter knows only normal, intense, underlined, reverse and hidden text:
// foreground 1 underlines on any background, black on black hides, black on white is
// reverse, and every other pair is normal text. Without colour, reverse video and bold
// alone would show a red mark like the blue text beside it (the programs mark chosen and
// ranked rows in red): red, either way round, is underlined as well.
Look look_of(uint16_t cell, bool monochrome, ColourMode mode) {
  Look look{static_cast<uint8_t>(cell & 0xFF), static_cast<uint8_t>(cell >> 8 & 15), static_cast<uint8_t>(cell >> 12 & 7),
            (cell & 0x8000) != 0};
  if (!monochrome) {
    look.underline = mode == ColourMode::none && ((look.foreground & 7) == kRed || look.background == kRed);
    return look;
  }
  int colour = look.foreground & 7;
  if (colour == 0 && look.background == 7) return look;  // reverse
  if (colour == 0 && look.background == 0) {
    look.foreground = 0;  // hidden
    return look;
  }
  look.underline = colour == 1;
  look.foreground = static_cast<uint8_t>(7 | (look.foreground & 8));
  look.background = 0;
  return look;
}

// Equal for two cells exactly when they look the same in the mode: a blank shows only its
// background (and an underline), and without colour only reverse, bold, blink and underline
// are seen.
uint32_t appearance(const Look& look, ColourMode mode) {
  uint32_t underline = look.underline ? 1u << 25 : 0;
  if (mode == ColourMode::none) {
    if (look.blank()) return 1u << 24 | underline | look.reverse();
    return look.code | underline | look.reverse() << 8 | look.bold() << 9 | look.blink << 10;
  }
  if (look.blank()) return 1u << 24 | underline | look.background;
  return look.code | underline | look.foreground << 8 | look.background << 12 | look.blink << 15;
}

void append_number(std::string& out, int value) { out += std::to_string(value); }

void append_colour(std::string& out, int colour, bool background, ColourMode mode) {
  if (mode == ColourMode::truecolor) {
    const Rgb& c = kVga[colour];
    out += background ? "48;2;" : "38;2;";
    append_number(out, c.r);
    out += ';';
    append_number(out, c.g);
    out += ';';
    append_number(out, c.b);
    return;
  }
  // PC order is blue-green-red, ANSI order red-green-blue.
  int ansi = (colour & 2) | (colour >> 2 & 1) | (colour & 1) << 2;
  append_number(out, (colour >= 8 ? 60 : 0) + (background ? 40 : 30) + ansi);
}

// Appends the SGR sequence that turns `from` into `to` (nothing when they are the same).
void append_sgr(std::string& out, const Pen& from, const Pen& to, ColourMode mode) {
  const std::size_t start = out.size();
  out += "\x1b[";
  const std::size_t first = out.size();
  auto add = [&](std::string_view p) {
    if (out.size() > first) out += ';';
    out += p;
  };
  if (mode == ColourMode::none) {
    bool all_off = !to.bold && !to.reverse && !to.blink && !to.underline;
    int changes = (from.bold != to.bold) + (from.reverse != to.reverse) + (from.blink != to.blink) +
                  (from.underline != to.underline);
    if (all_off && changes > 1) {
      out += '0';
    } else {
      if (from.bold != to.bold) add(to.bold ? "1" : "22");
      if (from.reverse != to.reverse) add(to.reverse ? "7" : "27");
      if (from.blink != to.blink) add(to.blink ? "5" : "25");
      if (from.underline != to.underline) add(to.underline ? "4" : "24");
    }
  } else {
    if (from.foreground != to.foreground) {
      if (out.size() > first) out += ';';
      append_colour(out, to.foreground, false, mode);
    }
    if (from.background != to.background) {
      if (out.size() > first) out += ';';
      append_colour(out, to.background, true, mode);
    }
    if (from.reverse != to.reverse) add(to.reverse ? "7" : "27");
    if (from.blink != to.blink) add(to.blink ? "5" : "25");
    if (from.underline != to.underline) add(to.underline ? "4" : "24");
  }
  if (out.size() == first) out.resize(start);
  else out += 'm';
}

// How long that sequence is, without a new string for each cell that asks. (Never
// destroyed, as the frame's looks below: the last frame is presented at exit.)
std::size_t sgr_size(const Pen& from, const Pen& to, ColourMode mode) {
  static std::string& scratch = *new std::string;
  scratch.clear();
  append_sgr(scratch, from, to, mode);
  return scratch.size();
}

// The pen that shows the cell, changing as little of `pen` as the cell allows. In colour,
// reverse video with the colours swapped looks the same and may be the shorter change (a
// highlight moving along a bar); an erase takes no reverse video, as terminals differ there.
Pen pen_for(const Look& look, ColourMode mode, Pen pen, bool erasing) {
  // Most cells are shown by the pen as it is: the cell before had the same colours.
  const bool blank = look.blank();
  if (mode != ColourMode::none && !pen.reverse && pen.background == look.background && pen.underline == look.underline &&
      (blank || (pen.foreground == look.foreground && pen.blink == look.blink)))
    return pen;
  pen.underline = look.underline;
  if (mode == ColourMode::none) {
    pen.reverse = look.reverse();
    if (!look.blank()) {
      pen.bold = look.bold();
      pen.blink = look.blink;
    }
    return pen;
  }
  if (!look.blank()) pen.blink = look.blink;
  auto foreground = static_cast<int8_t>(look.foreground), background = static_cast<int8_t>(look.background);
  Pen plain = pen, swapped = pen;
  plain.reverse = false;
  plain.background = background;
  swapped.reverse = true;
  swapped.foreground = background;
  if (!look.blank()) {
    plain.foreground = foreground;
    swapped.background = foreground;
  }
  if (erasing || plain == pen) return plain;
  if (swapped == pen) return swapped;
  return sgr_size(pen, swapped, mode) < sgr_size(pen, plain, mode) ? swapped : plain;
}

// The background the pen paints a blank with.
int shown_background(const Pen& pen, ColourMode mode) {
  if (mode == ColourMode::none) return pen.reverse;
  return pen.reverse ? pen.foreground : pen.background;
}

uint32_t vga_rgb(int colour) {
  const Rgb& c = kVga[static_cast<std::size_t>(colour) & 15];
  return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
}

}  // namespace pc
