#pragma once
// Running the real programs headless through key scripts, and reading @screen files.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screen_file.h"
#include "wait.h"

namespace kt {

// A screen written by @screen: 25 rows of 80 glyphs, their attributes and the cursor.
struct Screen : ScreenFile {
  std::string row(int r) const;                    // the whole row, UTF-8
  std::string text(int r, int c, int n) const;     // n cells from (r, c)
  bool contains(const std::string& utf8) const;    // anywhere on one row
  std::optional<std::pair<int, int>> find(const std::string& utf8) const;  // first (row, column)
};
std::optional<Screen> readScreen(const std::filesystem::path& file);

// A fresh temporary folder under `under` (the system's temporary folder when empty),
// removed with everything in it when the object goes.
class Sandbox {
 public:
  explicit Sandbox(const std::filesystem::path& under = {});
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path path(const std::string& name) const { return dir_ / name; }
  // Copies files of data/ (the sample problem, menu and help texts) into the sandbox: the
  // named ones, or all of a problem folder's.
  void copyData(const std::vector<std::string>& names) const;
  void copyData() const;
  // Writes a file as given (callers put "\r\n" where they want DOS line ends).
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;  // "" when missing
  bool exists(const std::string& name) const;
  // The screen file a script wrote with @screen; a test failure (and an empty screen) when
  // there is none or it is not in the format.
  Screen screen(const std::string& name) const;

 private:
  std::filesystem::path dir_;
};

struct RunResult {
  int status = -1;      // exit status, or 128 + signal
  std::string out;      // what reached the real standard output
  std::string err;      // what reached the real standard error
};

// Resource limits for a session's programs, in bytes (0: as inherited).
struct Limits {
  long stack = 0;
  long fileSize = 0;  // a full disk, as far as one file can tell
  bool permissionsApply = false;  // file permissions hold for the programs, started by root too
};

// Runs build/bin/<program> in the sandbox with the key script on standard input and no
// terminal; ends it after timeoutSeconds. env adds NAME=VALUE entries.
RunResult runSession(const Sandbox& box, const std::string& program, const std::vector<std::string>& args,
                     const std::string& script, const std::vector<std::string>& env = {},
                     int timeoutSeconds = 20, const Limits& limits = {});

// The same, the session killed (SIGKILL) as soon as `until` holds, or at the timeout.
RunResult runSessionUntil(const Sandbox& box, const std::string& program, const std::vector<std::string>& args,
                          const std::string& script, const std::function<bool()>& until,
                          int timeoutSeconds = kPatienceSeconds);

// Runs a tool of the system (its full path) in the sandbox with nothing on standard input.
RunResult runTool(const Sandbox& box, const std::string& executable, const std::vector<std::string>& args,
                  int timeoutSeconds = 60);
// The full path of the first of the names found on PATH.
std::optional<std::string> toolOnPath(const std::vector<std::string>& names);

// Converts '\n' to "\r\n", for building files as the programs write them.
std::string dos(const std::string& text);
// "line 1\n" to "line n\n", a text whose every line tells where it came from.
std::string numberedLines(int n);
// A file's bytes ("" when it cannot be read).
std::string readFile(const std::filesystem::path& file);
// The lines of a text, without their '\n'; a last line without one counts too.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace kt
