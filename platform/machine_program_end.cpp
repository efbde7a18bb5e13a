// The end of a program: the screen shown one last time and, in the session leader, the
// terminal given back with the screen's text left in it.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "host.h"
#include "machine.h"
#include "terminal.h"

namespace pc::machine {

namespace {

std::string (*leaving_line)() = nullptr;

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

}  // namespace pc::machine

void pc::say_at_end(std::string_view line) {
  using namespace machine;
  char* said = shared().said_at_end;
  const std::size_t length = strnlen(said, kSaidAtEndSize);
  if (length + line.size() < kSaidAtEndSize) line.copy(said + length, line.size());
}

void pc::say_on_leaving(std::string (*line)()) {
  machine::leaving_line = line;
  if (machine::session_started()) machine::make_leaving_line();
}

namespace pc::machine {

void make_leaving_line() {
  if (leaving_line) terminal::make_ready(shared().leaving_line, leaving_line());
}

void end_program() {
  // A child's last screen is shown by its parent's next frame, together with what the
  // parent draws over it.
  if (leader) present();
  stop_graphics();
  if (!leader) return;
  std::string said(shared().said_at_end, strnlen(shared().said_at_end, kSaidAtEndSize));
  shared().said_at_end[0] = '\0';
  if (terminal::started()) {
    terminal::restore();
    // An interrupt leaves the shell as it was: the screen it cut short is not left in it.
    if (text_mode() && !shared().interrupted) host().write_terminal(last_words());
    // Said here, not by a signal that comes meanwhile; a script that ended badly says so
    // instead.
    terminal::say_after_ending_signal(nullptr);
    if (!shared().script_end) said += terminal::ready_text(shared().leaving_line);
    // The terminal is the shell's again: what could not be shown goes below the screen.
    host().write_terminal(printable(said));
  } else {
    host().write_error(printable(said));
  }
}

}  // namespace pc::machine
