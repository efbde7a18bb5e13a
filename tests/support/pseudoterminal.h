#pragma once
// A program of the build on a pseudo-terminal of 80 x 25, for what only a real terminal
// shows: the bytes of each frame and what stays after the program ends.

#include <sys/types.h>
#include <termios.h>

#include <optional>
#include <string>
#include <vector>

namespace kt {

class Pty {
 public:
  // Starts build/bin/<program> with the arguments in the directory (empty: this one), on
  // a terminal of those settings (nullptr: the system's).
  Pty(const std::string& program, const std::vector<std::string>& args = {}, const std::string& dir = "",
      const termios* settings = nullptr);
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  // Reads until the output since the last text found holds this text; false when it does
  // not come within the time `eventually` waits, or the program has closed the terminal.
  bool readUntil(const std::string& text);
  // Reads until the program has closed the terminal (it ended; 30 seconds at most).
  void readToEnd();
  void type(const std::string& bytes);
  pid_t pid() const { return pid_; }

  std::string output;  // everything the program wrote

 private:
  bool readSome(int timeoutMs);
  int master_ = -1;
  pid_t pid_ = -1;
  std::size_t from_ = 0;
};

// The text a program wrote after it left the alternate screen, without its control
// sequences and line ends; nullopt when it never left it.
std::optional<std::string> textAfterTheEnd(const std::string& output);

// The program of that name whose parent is `parent` (0: none came).
pid_t childOf(pid_t parent, const std::string& name);

}  // namespace kt
