// Showing the machine's screen in the real terminal: set up when the session starts,
// brought up to date whenever a program waits. A graphics mode's picture goes to the
// graphics display instead, which may also show it while the program draws.

#include <mutex>
#include <string>

#include "graphics.h"
#include "host.h"
#include "machine.h"
#include "terminal.h"

namespace pc::machine {

namespace {

constexpr int kAnswerMs = 200;  // a terminal answers at once; one that never does costs this once

bool draws = false;  // standard output is a terminal
ColourMode colours = ColourMode::ansi16;
TerminalTrust trust;  // REP and DEC line graphics
int bells = 0;
std::mutex presenting;  // the graphics display's pace presents from a thread of its own

bool terminal_in_front() { return draws && terminal::in_foreground(); }

// The pace only shows pictures: a program's own present ends them when text comes back.
// True when a terminal in front shows a picture.
bool present_locked(bool pacing) {
  Shared& s = shared();
  if (s.replay_active) return false;  // a replay shows only where it ends
  const bool terminal = terminal_in_front();
  take_terminal_answers();
  trust.own_cursor = s.terminal.cursor_style;
  if (terminal) {
    if (terminal::take_resized()) s.record.valid = false;
    terminal::take_continued();  // the leader's handler marks the record for a repaint
  }
  const GraphicsDisplay* display = graphics_display();
  if (!text_mode()) {
    if (display) display->present(graphics_frame(), s.record, terminal);
    return terminal && display;
  }
  if (pacing) return false;
  if (display) display->leave(terminal);
  if (!terminal) return false;
  std::string bytes = present_frame(current_frame(), s.record, colours, terminal::size(), trust);
  if (!bytes.empty()) host().write_terminal(bytes);
  return false;
}

}  // namespace

void start_terminal() {
  draws = host().output_is_terminal();
  if (!draws) return;
  colours = colour_mode_from_environment();
  trust = trust_from_environment();
  if (leader) {
    terminal::start([] { shared().record.valid = false; });
    terminal::say_after_ending_signal(&shared().leaving_line);
    ask_terminal(kAnswerMs);
    terminal::give_back_cursor_as(shared().terminal.cursor_style, &shared().record.cursor_style);  // until told
  } else {
    terminal::follow();
  }
}

bool terminal_attached() { return draws; }

bool screen_unseen() { return draws && text_mode() && shared().record.too_small_shown; }

void present() {
  std::lock_guard lock(presenting);
  present_locked(false);
}

bool present_if_free() {
  std::unique_lock lock(presenting, std::try_to_lock);
  return !lock.owns_lock() || present_locked(true);  // busy: the program shows it itself
}

void stop_graphics() {
  std::lock_guard lock(presenting);
  if (const GraphicsDisplay* display = graphics_display()) display->leave(terminal_in_front());
}

void bell() {
  ++bells;
  if (draws && !shared().replay_active) host().write_terminal("\a");  // a replay is not heard either
}

}  // namespace pc::machine

int pc::bells_sounded() { return machine::bells; }

bool pc::pictures_written() {
  const machine::GraphicsDisplay* display = machine::graphics_display();
  return !display || !display->file_failed();
}

void pc::picture_changed() {
  const machine::GraphicsDisplay* display = machine::graphics_display();
  if (display && !machine::text_mode()) display->drawn();
}
