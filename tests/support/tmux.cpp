#include "tmux.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "wait.h"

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

// A capture with escapes as the user sees it. tmux keeps a cell drawn in the DEC line
// graphics set as its ASCII letter, the stretch marked by SO and SI: the line comes back
// here. Without escapes, the colours go and each line ends at its last glyph, as in a
// plain capture.
std::string asShown(const std::string& captured, bool escapes) {
  static const std::map<char, std::string> lines = {{'q', "─"}, {'x', "│"}, {'l', "┌"}, {'k', "┐"},
                                                    {'m', "└"}, {'j', "┘"}, {'t', "├"}, {'u', "┤"},
                                                    {'w', "┬"}, {'v', "┴"}, {'n', "┼"}};
  std::string out;
  bool graphics = false;
  for (std::size_t i = 0; i < captured.size(); ++i) {
    const char c = captured[i];
    if (c == '\x0e' || c == '\x0f') {
      graphics = c == '\x0e';
    } else if (c == '\x1b') {
      std::size_t end = std::min(captured.find('m', i), captured.size() - 1);
      if (escapes) out.append(captured, i, end + 1 - i);
      i = end;
    } else if (auto line = lines.find(c); graphics && line != lines.end()) {
      out += line->second;
    } else {
      if (c == '\n' && !escapes) out.erase(out.find_last_not_of(' ') + 1);
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string shellQuote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

Tmux::Tmux(const std::string& name) {
  std::string dir = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/kelvora-tmux-") + name + "-XXXXXX";
  if (mkdtemp(dir.data())) {
    dir_ = dir;
    std::ofstream(dir + "/tmux.conf");
  }
}

Tmux::~Tmux() {
  if (started_) output(tmux("kill-server"));
  std::error_code error;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, error);
}

bool Tmux::available() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  for (std::size_t colon; !rest.empty(); rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1)) {
    colon = rest.find(':');
    if (access((std::string(rest.substr(0, colon)) + "/tmux").c_str(), X_OK) == 0) return true;
  }
  return false;
}

// From inside the folder, so that the socket's name stays short however deep the folder
// lies: a socket's whole path may hold at most 107 bytes.
std::string Tmux::tmux(const std::string& args) const {
  return "cd " + shellQuote(dir_) + " && tmux -f tmux.conf -S socket " + args + " 2>>messages";
}

bool Tmux::start(const std::string& shellCommand) {
  if (dir_.empty()) return false;
  const std::string here = std::filesystem::current_path().string();
  // A busy machine may be slow to bring a new server up: a failed start is tried again.
  for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
    started_ = std::system(tmux("new-session -d -s k -x 80 -y 25 -c " + shellQuote(here) + " " +
                                shellQuote(shellCommand)).c_str()) == 0;
    if (!started_) {
      output(tmux("kill-server"));
      usleep(200000);
    }
  }
  return started_;
}

std::string Tmux::pane(bool escapes) const {
  return asShown(output(tmux("capture-pane -p -e -t k")), escapes);
}

bool Tmux::shows(const std::string& text, int seconds) const {
  return eventually([&] { return pane().find(text) != std::string::npos; }, seconds);
}

bool Tmux::rowShows(int row, const std::string& text) const {
  return eventually([&] {
    std::istringstream lines(pane());
    std::string line;
    for (int r = 0; r <= row && std::getline(lines, line); ++r) {
    }
    return line.find(text) != std::string::npos;
  });
}

void Tmux::keys(const std::string& names) const { output(tmux("send-keys -t k " + names)); }

bool Tmux::press(const std::string& key, const std::string& thenShows) const {
  keys(key);
  return shows(thenShows);
}

void Tmux::resize(int columns, int rows) const {
  output(tmux("resize-window -t k -x " + std::to_string(columns) + " -y " + std::to_string(rows)));
}

void Tmux::record(const std::string& file) const {
  output(tmux("pipe-pane -t k " + shellQuote("cat >> " + shellQuote(std::filesystem::absolute(file).string()))));
}

bool Tmux::alternateScreen() const { return output(tmux("display -p -t k '#{alternate_on}'")) == "1\n"; }

}  // namespace kt
