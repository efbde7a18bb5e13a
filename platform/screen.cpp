// The real terminal: showing the screen whenever a program waits, reading its keys, and
// snapshots of the screen for scripted runs.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "keydecode.h"
#include "machine.h"
#include "terminal.h"

namespace pc::machine {

namespace {

bool draws = false;  // standard output is a terminal
ColourMode colours = ColourMode::ansi16;
KeyDecoder decoder;
int bells = 0;

constexpr int kPollMs = 10;  // a key test that finds nothing waits this long, so polling loops idle

void hex_byte(std::string& out, uint8_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[value >> 4];
  out += kDigits[value & 15];
}

std::string text_snapshot() {
  const uint8_t* page = active_page();
  int columns = text_columns();
  std::string out;
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) out += c < columns ? glyph_utf8(page[(r * columns + c) * 2]) : " ";
    out += '\n';
  }
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) hex_byte(out, c < columns ? page[(r * columns + c) * 2 + 1] : 0);
    out += '\n';
  }
  Frame f = current_frame();
  out += "cursor " + std::to_string(f.cursor_row) + " " + std::to_string(f.cursor_column) +
         (f.cursor_visible ? " visible\n" : " hidden\n");
  return out;
}

// CGA graphics: even pixel rows in the first bank, odd rows 2000h further, 80 bytes a row.
std::string graphics_snapshot() {
  bool two_colour = shared().bios[kMode] == 6;
  int width = two_colour ? 640 : 320, height = 200;
  constexpr std::array<uint32_t, 2> kMono = {0x000000, 0xFFFFFF};
  const std::array<uint32_t, 4> four = shared().bios[kMode] == 5
                                           ? std::array<uint32_t, 4>{0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA}
                                           : std::array<uint32_t, 4>{0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};
  std::string out = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  const uint8_t* video = shared().color;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = video + (y & 1) * 0x2000 + (y >> 1) * 80;
    for (int x = 0; x < width; ++x) {
      uint32_t rgb = two_colour ? kMono[row[x >> 3] >> (7 - (x & 7)) & 1] : four[row[x >> 2] >> (6 - 2 * (x & 3)) & 3];
      out += static_cast<char>(rgb >> 16);
      out += static_cast<char>(rgb >> 8 & 0xFF);
      out += static_cast<char>(rgb & 0xFF);
    }
  }
  return out;
}

void push_decoded(const DecodedKey& key) { ring_push({key.code, shift_state_bits(key.modifiers)}); }

// What the screen holds when the program ends, as plain lines from the first row with
// text to the last: it stays in the terminal after the alternate screen is left, as the
// last words of a program stayed on the PC's screen.
std::string last_words() {
  const uint8_t* page = active_page();
  const int columns = text_columns();
  auto blank = [](uint8_t code) { return code == 0 || code == ' ' || code == 0xFF; };
  std::string out;
  int pending_rows = -1;  // blank rows seen since the last row with text (-1: none yet)
  for (int r = 0; r < text_rows(); ++r) {
    int end = columns;
    while (end > 0 && blank(page[(r * columns + end - 1) * 2])) --end;
    if (end == 0) {
      if (pending_rows >= 0) ++pending_rows;
      continue;
    }
    out.append(std::max(pending_rows, 0), '\n');
    for (int c = 0; c < end; ++c) out += glyph_utf8(page[(r * columns + c) * 2]);
    out += '\n';
    pending_rows = 0;
  }
  return out;
}

}  // namespace

void start_terminal() {
  draws = isatty(STDOUT_FILENO);
  if (!draws) return;
  colours = colour_mode_from_environment();
  if (leader) {
    terminal::start([] { shared().record.valid = false; });
  } else {
    terminal::follow();
  }
}

void end_program() {
  present();
  if (!leader || !terminal::started()) return;
  terminal::restore();
  if (text_mode()) terminal::write_all(last_words());
}

void present() {
  if (!draws || !terminal::in_foreground()) return;
  Shared& s = shared();
  if (terminal::take_resized()) s.record.valid = false;
  terminal::take_continued();  // the leader's handler marks the record for a repaint
  if (!text_mode()) return;
  std::string bytes = present_frame(current_frame(), s.record, colours, terminal::size());
  if (!bytes.empty()) terminal::write_all(bytes);
}

void bell() {
  ++bells;
  if (draws) terminal::write_all("\a");
}

bool write_screen_file(const char* path) {
  return replace_file(path, text_mode() ? text_snapshot() : graphics_snapshot());
}

bool terminal_fill(bool wait) {
  std::array<uint8_t, 256> buffer;
  int empty_waits = 0;  // an endless wait that keeps ending with nothing: the terminal is gone
  for (;;) {
    if (auto key = decoder.next()) {
      push_decoded(*key);
      while ((key = decoder.next())) push_decoded(*key);
      return true;
    }
    int timeout = decoder.pending() ? kEscTimeoutMs : wait ? -1 : kPollMs;
    std::size_t n = terminal::read_input(buffer, timeout);
    if (n > 0) {
      decoder.feed(std::span<const uint8_t>(buffer.data(), n));
    } else if (terminal::take_resized()) {
      shared().record.valid = false;
      present();
    } else if (decoder.pending()) {
      decoder.flush_pending();
    } else if (!wait) {
      return false;
    } else if (++empty_waits > 100) {
      terminate(1);
    } else {
      present();  // woken by a signal, such as a continue after a stop
    }
  }
}

void terminal_flush() {
  decoder.clear();
  if (key_source() == KeySource::terminal) terminal::discard_input();
}

}  // namespace pc::machine

int pc::bells_sounded() { return machine::bells; }
