// Every program's start against a minimal ncurses program (set up, one full frame, end), in
// one run, turn about, on pseudo-terminals of 80 x 25: the time from the start to the first
// frame on the terminal, the whole short run (the first screen, then the key that ends the
// program), and the program's own peak memory (VmHWM as it ends, in a traced run of its own).
//
//   startup_vs_curses [RUNS] [BIN_DIR] [--typed | --typed-unanswered]
//
// (40 runs; the programs of this build.) The keys are a script on standard input, where a
// program asks the terminal nothing; with --typed they come from the terminal, which
// answers the question the session's leader asks at its start at once, as every terminal
// does; with --typed-unanswered it never answers. Typed runs time the first frame only.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"
#include "session.h"

namespace {

using namespace bench;

struct Program {
  const char* name;
  std::vector<std::string> args;
  const char* keys;  // the short run: what ends it
};

const std::vector<Program> kPrograms = {
    {"kelvora", {}, "Esc Esc"},        {"kelvora1", {}, "\"n\" Enter"}, {"kelvor02", {}, "\"n\" Enter"},
    {"kelvora2", {}, "F7"},            {"kelvora3", {}, "F7"},          {"kelvora4", {}, "Esc \"n\""},
    {"kelvora5", {}, "F7"},            {"kelvhelp", {"hlpA2"}, "Esc"},
};

struct Times {
  std::vector<double> first, whole;
  long peak_kb = 0;
};

// The key script on a pipe (-1 for none).
int script_of(const char* keys) {
  if (!keys) return -1;
  int script[2];
  if (pipe(script) != 0) std::abort();
  std::string text = std::string(keys) + "\n";
  if (write(script[1], text.data(), text.size()) < 0) std::abort();
  close(script[1]);
  return script[0];
}

// How the keys come.
enum class Keys { script, typed, typed_unanswered };

// Starts the program and notes when the first frame is out (`frame_end` after a clear) and
// when it has ended (a typed run is ended when its frame is out).
void run_once(const fs::path& program, const std::vector<std::string>& args, const fs::path& dir, const char* keys,
              Keys how, std::string_view frame_end, const Env& env, Times& times) {
  const bool typed = how != Keys::script && keys;
  const int script = typed ? -1 : script_of(keys);
  auto start = Clock::now();
  PtyProgram run(program, args, dir, script, env, false,
                 how == Keys::typed_unanswered ? Questions::unanswered : Questions::answered);
  if (script >= 0) close(script);
  bool seen = run.read_until(frame_end, 0);
  double first = ms_since(start);
  if (typed) kill(run.pid(), SIGTERM);
  run.finish();
  if (how == Keys::script) times.whole.push_back(ms_since(start));
  if (seen) times.first.push_back(first);
}

// The program's own peak memory over the short run, in a run of its own (traced).
long peak_once(const fs::path& program, const std::vector<std::string>& args, const fs::path& dir, const char* keys,
               const Env& env) {
  const int script = script_of(keys);
  PtyProgram run(program, args, dir, script, env, true);
  if (script >= 0) close(script);
  run.finish();
  return run.own_peak_kb;
}

// The problem as every run finds it: the sample, its working copy, a chosen pair and its
// ranked disadvantages.
void reset_problem(const kt::Sandbox& box) {
  box.copyData();
  const fs::path& dir = box.dir();
  fs::copy_file(dir / "kelvalt.dat", dir / "kelvalt1.dat", fs::copy_options::overwrite_existing);
  FILE* choice = std::fopen((dir / "ke_choice").c_str(), "wb");
  std::fputs("0\r\n1\r\n2\r\n", choice);
  std::fclose(choice);
  FILE* rank = std::fopen((dir / "ke_rank.dat").c_str(), "wb");
  // As the ranking leaves it for the sample's first pair: the pair, both disadvantage lists
  // and both rank lists of the six criteria.
  for (int v : {0, 1, 2, 1, 3, -1, -1, -1, -1, 0, 2, 4, 5, -1, -1, 0, 1, 0, 2, 0, 0, 1, 0, 2, 0, 3, 4})
    std::fprintf(rank, "%d\r\n", v);
  std::fclose(rank);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> plain;
  Keys how = Keys::script;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--typed") {
      how = Keys::typed;
    } else if (arg == "--typed-unanswered") {
      how = Keys::typed_unanswered;
    } else {
      plain.push_back(arg);
    }
  }
  int runs = !plain.empty() ? std::atoi(plain[0].c_str()) : 40;
  fs::path bin = plain.size() > 1 ? fs::absolute(plain[1]) : own_bin_dir();
  const Env suite_env{{{"TERM", "xterm-256color"}, {"COLORTERM", ""}, {"NO_COLOR", ""}}};
  const Env curses_env{{{"TERM", "xterm-256color"}}};
  kt::Sandbox work;
  std::printf("%d runs each, medians; ncurses: curses_minimal (initscr, one full frame, endwin)\n", runs);
  std::printf("%-15s %9s %9s %6s   %9s %9s %6s   %8s %8s\n", "program", "first ms", "ncurses", "ratio", "whole ms", "ncurses",
              "ratio", "peak RSS", "ncurses");
  for (const Program& p : kPrograms) {
    Times suite, curses;
    for (int i = 0; i < runs; ++i) {
      reset_problem(work);
      // A first frame clears the screen and ends by setting the cursor.
      run_once(bin / p.name, p.args, work.dir(), p.keys, how, "\x1b[?25", suite_env, suite);
      run_once(bench_dir() / "curses_minimal", {"ansi16"}, work.dir(), nullptr, how, "\x1b_kelvora-frame", curses_env,
               curses);
    }
    reset_problem(work);
    suite.peak_kb = peak_once(bin / p.name, p.args, work.dir(), p.keys, suite_env);
    curses.peak_kb = peak_once(bench_dir() / "curses_minimal", {"ansi16"}, work.dir(), nullptr, curses_env);
    std::string name = p.name;
    for (const auto& a : p.args) name += " " + a;
    double sf = median(suite.first), cf = median(curses.first), sw = median(suite.whole), cw = median(curses.whole);
    std::printf("%-15s %9.2f %9.2f %6.2f   ", name.c_str(), sf, cf, sf / cf);
    if (how == Keys::script) {
      std::printf("%9.2f %9.2f %6.2f   ", sw, cw, sw / cw);
    } else {
      std::printf("%9s %9s %6s   ", "-", "-", "-");
    }
    std::printf("%5.2f MB %5.2f MB\n", static_cast<double>(suite.peak_kb) / 1024, static_cast<double>(curses.peak_kb) / 1024);
  }
  return 0;
}
