#include "tmux.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace kt {

namespace {

std::string output(const std::string& command) {
  std::string text;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    pclose(p);
  }
  return text;
}

}  // namespace

std::string shellQuote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

Tmux::Tmux(const std::string& name) : socket_("kelvora-" + name + "-" + std::to_string(getpid())) {}

Tmux::~Tmux() {
  if (started_) output(tmux("kill-server") + " 2>/dev/null");
}

bool Tmux::available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string Tmux::tmux(const std::string& args) const { return "tmux -f /dev/null -L " + socket_ + " " + args; }

bool Tmux::start(const std::string& shellCommand) {
  started_ = std::system(tmux("new-session -d -s k -x 80 -y 25 " + shellQuote(shellCommand)).c_str()) == 0;
  return started_;
}

std::string Tmux::pane(bool escapes) const {
  return output(tmux(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t k"));
}

bool Tmux::shows(const std::string& text) const {
  for (int i = 0; i < 200; ++i) {
    if (pane().find(text) != std::string::npos) return true;
    usleep(25000);
  }
  return false;
}

bool Tmux::rowShows(int row, const std::string& text) const {
  for (int i = 0; i < 200; ++i) {
    std::istringstream lines(pane());
    std::string line;
    for (int r = 0; r <= row && std::getline(lines, line); ++r) {
    }
    if (line.find(text) != std::string::npos) return true;
    usleep(25000);
  }
  return false;
}

void Tmux::keys(const std::string& names) const { output(tmux("send-keys -t k " + names)); }

bool Tmux::press(const std::string& key, const std::string& thenShows) const {
  keys(key);
  return shows(thenShows);
}

void Tmux::resize(int columns, int rows) const {
  output(tmux("resize-window -t k -x " + std::to_string(columns) + " -y " + std::to_string(rows)));
}

bool Tmux::alternateScreen() const { return output(tmux("display -p -t k '#{alternate_on}'")) == "1\n"; }

}  // namespace kt
