// A session in a real terminal (tmux, 80 x 25): keys through the decoder, a child program
// drawing into the same terminal, and the parent going on where the child stopped.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "session.h"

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

class TmuxSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    tmux = "tmux -L platform-test-" + std::to_string(getpid()) + " -f /dev/null ";
  }
  void TearDown() override {
    if (!tmux.empty()) output(tmux + "kill-server 2>/dev/null");
  }
  std::vector<std::string> rows() {
    std::vector<std::string> lines;
    std::istringstream in(output(tmux + "capture-pane -p -t k"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Waits until the row shows the text (the program answers keys as it reads them).
  bool row_shows(std::size_t row, const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      auto r = rows();
      if (r.size() > row && r[row].find(text) != std::string::npos) return true;
      usleep(25000);
    }
    return false;
  }
  void keys(const std::string& names) { output(tmux + "send-keys -t k " + names); }
  // Keys typed before the program set the terminal up would be lost.
  bool program_ready() {
    for (int i = 0; i < 200; ++i) {
      if (output(tmux + "display -p -t k '#{alternate_on}'") == "1\n") return true;
      usleep(25000);
    }
    return false;
  }

  std::string tmux;
};

TEST_F(TmuxSession, ChildDrawsIntoTheSameTerminal) {
  kt::Sandbox box;
  std::string shell = "cd '" + box.dir().string() + "' && '" + KELVORA_BIN_DIR + "/keyecho'; sleep 60";
  ASSERT_EQ(std::system((tmux + "new-session -d -s k -x 80 -y 25 \"" + shell + "\"").c_str()), 0);
  ASSERT_TRUE(program_ready());
  struct Step {
    const char* keys;
    std::size_t row;
    const char* shows;
  } steps[] = {{"F1", 0, "0/59"}, {"M-x", 1, "0/45"},           {"'!'", 3, "child started"},
               {"q", 4, "child 113"}, {"Escape", 6, "back"},      {"z", 7, "122"}};
  for (const auto& s : steps) {
    keys(s.keys);
    ASSERT_TRUE(row_shows(s.row, s.shows)) << s.keys << "\n" << output(tmux + "capture-pane -p -t k");
  }
  // Too small a terminal shows the request; back at 80 x 25 everything is repainted.
  output(tmux + "resize-window -t k -x 60 -y 20");
  ASSERT_TRUE(row_shows(0, "80 x 25"));
  output(tmux + "resize-window -t k -x 80 -y 25");
  EXPECT_TRUE(row_shows(0, "0/59"));
  EXPECT_TRUE(row_shows(4, "child 113"));
}

}  // namespace
