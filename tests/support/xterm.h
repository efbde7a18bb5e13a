#pragma once
// A real xterm for what only it shows (its Alt keys, its cursor, its sixel pictures): on
// an X server of its own (Xvfb, display number chosen by the server), driven by xdotool,
// its window read back as a PNG. The terminal, the server and what they started end with
// the object.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kt {

class Xterm {
 public:
  // Starts the X server; its messages go to a file in `dir`.
  explicit Xterm(const std::filesystem::path& dir);
  ~Xterm();
  Xterm(const Xterm&) = delete;
  Xterm& operator=(const Xterm&) = delete;

  // Why no X server runs ("" when one does).
  const std::string& unavailable() const { return unavailable_; }
  // Starts `xterm -ti vt340` of 80 x 25 cells of 8 x 16 pixels, running the shell command
  // (by sh) with the environment's NAME=VALUE entries added; false when no window came.
  bool start(const std::string& shellCommand, const std::vector<std::string>& env = {});
  // Types keys by their xdotool names ("x", "alt+x", "Return").
  void keys(const std::string& names) const;
  // The terminal's window as a PNG file; false when it could not be taken.
  bool screenshot(const std::filesystem::path& png) const;
  // The process of that program name that runs in the terminal (-1: none now).
  pid_t program(const std::string& name) const;

 private:
  // Runs a tool on the display; true when it succeeded, its standard output in `out`.
  bool run(const std::vector<std::string>& argv, std::string* out = nullptr) const;
  std::filesystem::path dir_;
  std::string unavailable_;
  std::string display_;
  std::string window_;
  pid_t server_ = -1, terminal_ = -1;
};

}  // namespace kt
