// Showing the machine's screen in the real terminal: set up when the session starts,
// brought up to date whenever a program waits.

#include <string>

#include "host.h"
#include "machine.h"
#include "terminal.h"

namespace pc::machine {

namespace {

bool draws = false;  // standard output is a terminal
ColourMode colours = ColourMode::ansi16;
int bells = 0;

}  // namespace

void start_terminal() {
  draws = host().output_is_terminal();
  if (!draws) return;
  colours = colour_mode_from_environment();
  if (leader) {
    terminal::start([] { shared().record.valid = false; });
  } else {
    terminal::follow();
  }
}

void present() {
  if (!draws || !terminal::in_foreground()) return;
  Shared& s = shared();
  if (terminal::take_resized()) s.record.valid = false;
  terminal::take_continued();  // the leader's handler marks the record for a repaint
  if (!text_mode()) return;
  std::string bytes = present_frame(current_frame(), s.record, colours, terminal::size());
  if (!bytes.empty()) host().write_terminal(bytes);
}

void bell() {
  ++bells;
  if (draws) host().write_terminal("\a");
}

}  // namespace pc::machine

int pc::bells_sounded() { return machine::bells; }
