#pragma once
// A real terminal for tests: a detached tmux session of its own at 80 x 25.

#include <string>

#include "wait.h"

namespace kt {

class Tmux {
 public:
  // A server on a socket of its own, in a temporary folder of its own (named after the
  // test); the server, its socket and the folder go with the object.
  explicit Tmux(const std::string& name);
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  static bool available();  // tmux is installed

  // Starts the shell command (run by sh) in the session's only pane.
  bool start(const std::string& shellCommand);
  // The pane's text as the user sees it (line graphics as their lines); with escapes, its
  // colours and attributes as SGR sequences.
  std::string pane(bool escapes = false) const;
  // Waits until the pane shows the text; false when it never does within the seconds.
  bool shows(const std::string& text, int seconds = kPatienceSeconds) const;
  // The same for one row of the pane (from 0).
  bool rowShows(int row, const std::string& text) const;
  // Sends tmux key names ("Right", "F10", "Escape", "y").
  void keys(const std::string& names) const;
  // Sends one key and waits until the pane shows the text: the programs empty the
  // type-ahead before they read a key, so each key waits for the one before to be taken.
  bool press(const std::string& key, const std::string& thenShows) const;
  // Appends from now on every byte the pane's program writes to the file.
  void record(const std::string& file) const;
  bool alternateScreen() const;
  void resize(int columns, int rows) const;

 private:
  std::string tmux(const std::string& args) const;
  std::string dir_;  // the socket, an empty configuration and tmux's own messages
  bool started_ = false;
};

// Quotes a word for sh.
std::string shellQuote(const std::string& word);

}  // namespace kt
