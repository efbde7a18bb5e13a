// What the terminal can show: its colours and what it draws right beyond plain text, as
// the environment tells.

#include <cstdlib>
#include <string_view>

#include "terminal_present.h"

namespace pc {

// xterm and the terminals that take its name (VTE, konsole, kitty), and a few that name
// themselves. Inside a multiplexer it draws, whatever TERM says there: tmux repeats and
// draws the line graphics, screen draws them but drops REP; where one runs inside the
// other, only what both do.
TerminalTrust trust_from_environment() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  const bool tmux = set("TMUX"), screen = set("STY");
  if (tmux || screen) return {.repeat = !screen, .line_graphics = true};
  const char* value = std::getenv("TERM");
  std::string_view term = value ? value : "";
  for (std::string_view known : {"xterm", "foot", "alacritty", "wezterm"})
    if (term.substr(0, known.size()) == known) return {.repeat = true, .line_graphics = true};
  return {};
}

ColourMode colour_mode_from_environment() {
  auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string_view(value ? value : "");
  };
  if (!variable("NO_COLOR").empty()) return ColourMode::none;
  std::string_view colorterm = variable("COLORTERM");
  if ((colorterm == "truecolor" || colorterm == "24bit") && variable("KELVORA_PALETTE") != "ansi")
    return ColourMode::truecolor;
  return ColourMode::ansi16;
}

}  // namespace pc
