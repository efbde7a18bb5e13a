// What the terminal can show: its colours and what it draws right beyond plain text, as
// the environment tells.

#include <string>
#include <string_view>

#include "pc.h"
#include "terminal_present.h"

namespace pc {

namespace {

std::string variable(const char* name) { return environment_variable(name).value_or(""); }

}  // namespace

// xterm and the terminals that take its name (VTE, konsole, kitty), and a few that name
// themselves. Inside a multiplexer it draws, whatever TERM says there: tmux repeats and
// draws the line graphics, screen draws them but drops REP; where one runs inside the
// other, only what both do.
TerminalTrust trust_from_environment() {
  const bool tmux = !variable("TMUX").empty(), screen = !variable("STY").empty();
  if (tmux || screen) return {.repeat = !screen, .line_graphics = true};
  const std::string term = variable("TERM");
  for (std::string_view known : {"xterm", "foot", "alacritty", "wezterm"})
    if (term.starts_with(known)) return {.repeat = true, .line_graphics = true};
  return {};
}

ColourMode colour_mode_from_environment() {
  if (!variable("NO_COLOR").empty()) return ColourMode::none;
  const std::string colorterm = variable("COLORTERM");
  if ((colorterm == "truecolor" || colorterm == "24bit") && variable("KELVORA_PALETTE") != "ansi")
    return ColourMode::truecolor;
  return ColourMode::ansi16;
}

}  // namespace pc
