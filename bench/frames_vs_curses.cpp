// The bytes the suite sends for each screen of a session against what ncurses sends for the
// same screens, in every colour mode, and a check that both byte streams, replayed through
// a terminal model, show exactly those screens.
//
//   frames_vs_curses [session] [choice] [--show N] [--tmux | --screen | --no-repeat]
//
// (both sessions when none is named). --show N prints the bytes of screen N of both sides,
// escapes made readable. The suite runs on the xterm family unless told: --tmux and
// --screen show it the environment inside them (TMUX or STY, and their TERM), --no-repeat
// a terminal it trusts with neither REP nor the line graphics (TERM=screen-256color);
// ncurses keeps its xterm.
//
// The suite runs on a pseudo-terminal with the key script fed one key at a time; before
// each key it writes the screen (@screen), and what reached the terminal since the last
// key is that screen's frame. curses_screens then shows the same screen files on a
// pseudo-terminal of its own. Exit status 1 when a replay shows a screen differently.

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "curses_colours.h"
#include "harness.h"
#include "session.h"
#include "terminal_model.h"

namespace {

using namespace bench;

struct Mode {
  const char* name;
  Env kelvora, curses;
};

const std::vector<Mode> kModes = {
    {"ansi16", {{{"COLORTERM", ""}, {"NO_COLOR", ""}, {"KELVORA_PALETTE", ""}, {"TERM", "xterm-256color"}}},
     {{{"TERM", "xterm-256color"}}}},
    {"truecolor", {{{"COLORTERM", "truecolor"}, {"NO_COLOR", ""}, {"KELVORA_PALETTE", ""}, {"TERM", "xterm-256color"}}},
     {{{"TERM", "xterm-direct"}}}},
    {"none", {{{"COLORTERM", ""}, {"NO_COLOR", "1"}, {"KELVORA_PALETTE", ""}, {"TERM", "xterm-256color"}}},
     {{{"TERM", "xterm-256color"}}}},
};

constexpr std::string_view kMarker = "\x1b_kelvora-frame\x1b\\";

struct Frames {
  std::vector<std::string> steps;  // the bytes that brought each screen
  std::string tail;                // what came after the last screen: leaving the terminal
};

// The suite, one key at a time, writing the screen before each key; the last key ends it.
Frames run_suite(const fs::path& dir, const std::vector<std::string>& keys, const Env& env,
                 std::vector<fs::path>& screens) {
  int script[2];
  if (pipe(script) != 0) std::abort();
  PtyProgram suite(own_bin_dir() / "kelvora", {}, dir, script[0], env);
  close(script[0]);
  Frames frames;
  std::size_t done = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    fs::path screen = dir / ("screen" + std::to_string(i) + ".txt");
    std::string command = "@screen " + screen.string() + "\n";
    if (write(script[1], command.data(), command.size()) < 0) break;
    auto start = Clock::now();
    while (!fs::exists(screen) && ms_since(start) < 10000) {
      suite.drain();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (!fs::exists(screen)) break;
    suite.drain();
    frames.steps.push_back(suite.output.substr(done));
    done = suite.output.size();
    screens.push_back(screen);
    std::string key = keys[i] + "\n";
    if (write(script[1], key.data(), key.size()) < 0) break;
  }
  close(script[1]);
  suite.finish();
  frames.tail = suite.output.substr(done);
  return frames;
}

Frames run_curses(const fs::path& dir, const char* mode, const std::vector<fs::path>& screens, const Env& env) {
  std::vector<std::string> args{mode};
  for (const auto& s : screens) args.push_back(s.string());
  PtyProgram curses(bench_dir() / "curses_screens", args, dir, -1, env);
  curses.finish();
  Frames frames;
  std::size_t from = 0;
  for (std::size_t at; (at = curses.output.find(kMarker, from)) != std::string::npos; from = at + kMarker.size())
    frames.steps.push_back(curses.output.substr(from, at - from));
  frames.tail = curses.output.substr(from);
  return frames;
}

// What a cell must look like on the glass in the mode.
struct Expected {
  std::string_view mode;
  uint32_t colour(int pc) const {
    if (mode == "truecolor") {
      static constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
      return kVga[pc];
    }
    return static_cast<uint32_t>((pc & 8) | (pc & 2) | (pc >> 2 & 1) | (pc & 1) << 2);
  }
  bool same_colour(const kt::Colour& shown, int pc) const {
    uint32_t want = colour(pc);
    if (mode == "truecolor")
      return (shown.kind == kt::Colour::rgb && shown.value == want) ||
             (want == 0 && shown.kind == kt::Colour::indexed && shown.value == 0);  // a direct terminal's black
    return shown.kind == kt::Colour::indexed && shown.value == want;
  }
  static int luminance(int pc) {
    static constexpr int kRgb[16][3] = {{0, 0, 0},     {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
                                        {170, 0, 0},   {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
                                        {85, 85, 85},  {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
                                        {255, 85, 85}, {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};
    return 299 * kRgb[pc][0] + 587 * kRgb[pc][1] + 114 * kRgb[pc][2];
  }
  bool matches(const kt::ModelCell& cell, const std::string& glyph, uint8_t attribute) const {
    if (cell.glyph != glyph) return false;
    const kt::Rendition& r = cell.rendition;
    bool blank = glyph == " ";
    int fg = attribute & 15, bg = attribute >> 4 & 7;
    bool blink = attribute & 0x80;
    // Without colour, red is underlined as well.
    if (r.underline != (mode == "none" && ((fg & 7) == 4 || bg == 4))) return false;
    if (mode == "none") {
      if (!(r.foreground == kt::Colour{}) || !(r.background == kt::Colour{})) return false;
      if (r.reverse != (luminance(bg) > luminance(fg))) return false;
      return blank || (r.bold == (fg >= 8) && r.blink == blink);
    }
    const kt::Colour& shown_fg = r.reverse ? r.background : r.foreground;
    const kt::Colour& shown_bg = r.reverse ? r.foreground : r.background;
    if (!same_colour(shown_bg, bg)) return false;
    return blank || (same_colour(shown_fg, fg) && r.blink == blink && !r.bold);
  }
};

// The first few ways the model differs from the screen file ("" when it shows it exactly).
std::string differences(const kt::TerminalModel& model, const kt::Screen& screen, std::string_view mode) {
  Expected expected{mode};
  std::string out;
  int count = 0;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c)
      if (!expected.matches(model.at(r, c), screen.glyph[r][c], screen.attr[r][c]) && ++count <= 3)
        out += " cell " + std::to_string(r) + "," + std::to_string(c) + " '" + model.at(r, c).glyph + "' want '" +
               screen.glyph[r][c] + "'";
  if (count > 3) out += " (" + std::to_string(count) + " cells)";
  if (model.cursor_visible() != screen.cursorVisible ||
      (screen.cursorVisible && (model.cursor_row() != screen.cursorRow || model.cursor_column() != screen.cursorColumn)))
    out += " cursor";
  return out;
}

// Replays the frames in turn; prints what differs. True when every screen is shown exactly.
bool replay(const char* who, const Frames& frames, const std::vector<fs::path>& screens, std::string_view mode) {
  kt::TerminalModel model(25, 80);
  bool exact = true;
  for (std::size_t i = 0; i < frames.steps.size() && i < screens.size(); ++i) {
    model.feed(frames.steps[i]);
    auto screen = kt::readScreen(screens[i]);
    std::string wrong = screen ? differences(model, *screen, mode) : " no screen file";
    if (!wrong.empty()) {
      std::printf("  %s, screen %zu:%s\n", who, i + 1, wrong.c_str());
      exact = false;
    }
  }
  for (const auto& e : model.errors()) {
    std::printf("  %s: the terminal model found %s\n", who, e.c_str());
    exact = false;
  }
  if (frames.steps.size() != screens.size()) {
    std::printf("  %s: %zu frames for %zu screens\n", who, frames.steps.size(), screens.size());
    exact = false;
  }
  return exact;
}

std::string readable(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    if (ch == '\x1b') {
      out += "\\e";
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      out += "^" + std::string(1, static_cast<char>(ch + 64));
    } else {
      out += ch;
    }
  }
  return out;
}

std::size_t show_screen = 0;  // 0: none
// Where the suite runs: after its mode's TERM, so that these win; the caller's own
// multiplexer is left out.
Env place = {{{"TMUX", ""}, {"STY", ""}}};

bool compare(const char* name, const std::vector<std::string>& keys) {
  bool exact = true;
  std::map<std::string, std::pair<std::size_t, std::size_t>> totals;
  for (const Mode& mode : kModes) {
    kt::Sandbox work;
    work.copyData();
    std::vector<fs::path> screens;
    Env suite_env = mode.kelvora;
    suite_env.set.insert(suite_env.set.end(), place.set.begin(), place.set.end());
    Frames suite = run_suite(work.dir(), keys, suite_env, screens);
    Frames curses = run_curses(work.dir(), mode.name, screens, mode.curses);
    std::printf("\n%s, %s: bytes per screen\n%-4s %-8s %8s %8s %6s\n", name, mode.name, "#", "key", "suite", "ncurses",
                "ratio");
    std::size_t ours = 0, theirs = 0;
    int behind = 0;
    for (std::size_t i = 0; i < suite.steps.size() && i < curses.steps.size(); ++i) {
      std::size_t a = suite.steps[i].size(), b = curses.steps[i].size();
      ours += a;
      theirs += b;
      bool more = a > 0 && a >= b;
      behind += more;
      std::printf("%-4zu %-8s %8zu %8zu %6.2f%s\n", i + 1, i == 0 ? "(start)" : keys[i - 1].c_str(), a, b,
                  b ? static_cast<double>(a) / static_cast<double>(b) : 0.0, more ? "  <- not fewer" : "");
    }
    if (show_screen > 0 && show_screen <= suite.steps.size() && show_screen <= curses.steps.size())
      std::printf("screen %zu, the suite:\n%s\nncurses:\n%s\n", show_screen, readable(suite.steps[show_screen - 1]).c_str(),
                  readable(curses.steps[show_screen - 1]).c_str());
    std::printf("%-4s %-8s %8zu %8zu   (the last key, leaving the terminal)\n", "end", keys.back().c_str(),
                suite.tail.size(), curses.tail.size());
    ours += suite.tail.size();
    theirs += curses.tail.size();
    std::printf("%-13s %8zu %8zu %6.2f   screens where the suite sends no fewer: %d\n", "total", ours, theirs,
                static_cast<double>(ours) / static_cast<double>(theirs), behind);
    bool same = replay("suite", suite, screens, mode.name);
    same = replay("ncurses", curses, screens, mode.name) && same;
    std::printf("replay through the terminal model: %s\n", same ? "both show every screen exactly" : "DIFFERENCES");
    exact = exact && same;
  }
  return exact;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> which;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--show" && i + 1 < argc) {
      show_screen = std::stoul(argv[++i]);
    } else if (std::string_view(argv[i]) == "--tmux") {
      place.set.emplace_back("TMUX", "/tmp/tmux-0/default,1,0");
      place.set.emplace_back("TERM", "tmux-256color");
    } else if (std::string_view(argv[i]) == "--screen") {
      place.set.emplace_back("STY", "1.pts-0.bench");
      place.set.emplace_back("TERM", "screen-256color");
    } else if (std::string_view(argv[i]) == "--no-repeat") {
      place.set.emplace_back("TERM", "screen-256color");
    } else {
      which.push_back(argv[i]);
    }
  }
  if (which.empty()) which = {"session", "choice"};
  bool exact = true;
  for (const auto& w : which) {
    if (w == "session") {
      exact = compare("session", kSessionKeys) && exact;
    } else if (w == "choice") {
      exact = compare("whole choice", kChoiceKeys) && exact;
    } else {
      std::fprintf(stderr, "usage: frames_vs_curses [session] [choice] [--show N] [--tmux | --screen | --no-repeat]\n");
      return 2;
    }
  }
  return exact ? 0 : 1;
}
