#pragma once
// What the side-by-side commands of bench/ share: a program of the build (or of another
// build) started on a pseudo-terminal of 80 x 25, and the key scripts of the sessions they
// measure. A fresh copy of a problem is a kt::Sandbox (tests/support/session.h).

#include <sys/types.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

// The session every comparison replays: intro, the menu and its pull-downs, the pair
// selection, its help, the ranking, its help, back to the menu, and out.
extern const std::vector<std::string> kSessionKeys;
// A whole choice on the sample problem, to the winner and out.
extern const std::vector<std::string> kChoiceKeys;

fs::path own_bin_dir();   // bin/ of the build this program belongs to
fs::path bench_dir();     // where this program lies

struct Env {
  std::vector<std::pair<std::string, std::string>> set;  // value "" unsets
};

// How the pseudo-terminal meets the questions a program asks it (the device attributes,
// DA1, that a session's leader asks at its start when its keys come from the terminal; the
// cursor's place): at once, as every terminal does, or never, as a bare pseudo-terminal.
enum class Questions { answered, unanswered };

// A program on a new pseudo-terminal of 80 x 25 that is its controlling terminal: its
// standard output goes there, its standard input is `input` (or the terminal when -1),
// its standard error a file in `dir`.
// With `own_peak`, the program is traced so that its own peak memory is read as it ends
// (`own_peak_kb`): the rusage figure counts the copy of this process that fork made before
// the program was started. Such a run is for memory, not for time.
class PtyProgram {
 public:
  PtyProgram(const fs::path& program, const std::vector<std::string>& args, const fs::path& dir, int input,
             const Env& env = {}, bool own_peak = false, Questions questions = Questions::answered);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Reads what the terminal holds now, without waiting.
  std::size_t drain();
  // Reads until `text` has come after offset `from` (true), or the program has closed the
  // terminal or sent nothing for ten seconds (false).
  bool read_until(std::string_view text, std::size_t from);
  // Reads the frame that comes after offset `from`: one write, or a synchronized update to its end.
  bool read_frame(std::size_t from);
  // Bytes typed on the terminal.
  void type(std::string_view keys);
  // Reads to the end, reaps the program; returns its exit status (128 + signal).
  int finish();
  pid_t pid() const { return pid_; }
  std::string output;
  double cpu_ms = 0;       // the program's own CPU time, its children included (after finish)
  long max_rss_kb = 0;     // the largest resident set of the program or a child (after finish)
  long own_peak_kb = 0;    // the program's own largest resident set, from an `own_peak` run

 private:
  bool read_some(int timeout_ms);
  int finish_traced(rusage& usage);
  bool read_while(const std::function<bool()>& waiting);
  void answer_questions(std::size_t new_from);
  bool traced_ = false;
  bool answers_ = true;
  int master_ = -1;
  pid_t pid_ = -1;
  bool closed_ = false;
};

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point start);

// Median of the values.
double median(std::vector<double> values);

}  // namespace bench
