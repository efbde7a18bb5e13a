#pragma once
// The presenter: makes the terminal show the active text page, sending only what differs
// from what the terminal shows now.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

constexpr int kMaxTextRows = 50;
constexpr int kMaxTextColumns = 80;

enum class ColourMode { truecolor, ansi16, none };

// The terminal's current graphic rendition as the presenter last set it. Colours -1: not
// known (the terminal's defaults). Without colour, bold, reverse, blink and underline are
// used; with colour, reverse swaps the two colours.
struct Pen {
  int8_t foreground = -1, background = -1;
  bool blink = false, bold = false, reverse = false, underline = false;
  bool operator==(const Pen&) const = default;
};

// What the terminal shows now. Plain data: it lives in the session's shared memory, so
// whichever program of the session draws next knows what is on the glass.
struct TerminalRecord {
  bool valid = false;  // false: the next frame repaints everything
  bool monochrome = false;                      // the frame's adapter
  int rows = 0, columns = 0;                    // the frame's size
  int terminal_rows = 0, terminal_columns = 0;  // the terminal's size
  uint16_t cells[kMaxTextRows * kMaxTextColumns] = {};  // row r at r * kMaxTextColumns
  int cursor_row = -1, cursor_column = -1;  // where the terminal's cursor is (-1: not known)
  bool cursor_visible = false;
  uint8_t cursor_style = 0;  // the cursor's shape as last set (DECSCUSR); 0: the terminal's own
  Pen pen;
  bool too_small_shown = false;  // the "larger window" line is on the glass
};

struct Frame {
  const uint16_t* cells = nullptr;  // rows x columns cells of the active page
  int rows = 25, columns = 80;
  int cursor_row = 0, cursor_column = 0;
  bool cursor_visible = true;
  bool cursor_block = false;
  bool video_on = true;
  // Monochrome adapter attributes: normal, intense, underlined (foreground 1), reverse
  // (70h) and hidden, shown as such instead of as colours.
  bool monochrome = false;
};

struct TerminalSize {
  int rows = 25, columns = 80;
  int pixel_width = 0, pixel_height = 0;  // 0: the terminal does not say
};

// What the terminal is known to draw right beyond plain text, each one shorter, and the
// cursor it had before.
struct TerminalTrust {
  bool repeat = false;         // CSI n b (REP) repeats the ASCII character just written
  bool line_graphics = false;  // ESC ( 0 switches to the DEC line graphics set, in UTF-8 too
  uint8_t own_cursor = 0;      // its cursor's shape (DECSCUSR 1..6), 0: not known
};

// The bytes that bring the terminal from `shown` to `frame` (empty when nothing differs),
// a long frame bracketed by synchronized update; `shown` is updated to the new state.
std::string present_frame(const Frame& frame, TerminalRecord& shown, ColourMode colours, TerminalSize size,
                          TerminalTrust trust = {});

// The SGR parameters of a PC colour (0..15) as foreground or background in the mode
// (truecolor: its VGA RGB; otherwise the ANSI colour), without CSI or the final m.
void append_colour(std::string& out, int colour, bool background, ColourMode mode);

// The colour mode from the environment (COLORTERM, KELVORA_PALETTE, NO_COLOR).
ColourMode colour_mode_from_environment();
// What the terminal is trusted with, from TERM and the multiplexer around it (TMUX, STY).
TerminalTrust trust_from_environment();

// The UTF-8 glyph that code page 866 with the PC font shows for a cell byte (code 0 as a
// blank, 1-31 and 127 as the PC symbols).
std::string_view glyph_utf8(uint8_t code);
// The character code page 866 has for a byte 128..255, as UTF-8 (the glyph, except that
// the no-break space is itself); empty below 128.
std::string_view cp866_character(uint8_t code);

}  // namespace pc
