// The demo in a real terminal: tmux at 80 x 25.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), p)) out.append(buffer.data(), n);
    pclose(p);
  }
  return out;
}

class TmuxDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    socket_ = "kelvora-windemo-" + std::to_string(getpid());
  }
  void TearDown() override {
    if (!socket_.empty()) run(tmux("kill-server") + " 2>/dev/null");
  }
  std::string tmux(const std::string& args) const { return "tmux -f /dev/null -L " + socket_ + " " + args; }
  std::string capture(bool escapes) const { return run(tmux(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t demo")); }
  // Waits until the pane shows the text; false when it never comes.
  bool waitFor(const std::string& text) const {
    for (int i = 0; i < 200; ++i) {
      if (capture(false).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void keys(const std::string& names) const { run(tmux("send-keys -t demo " + names)); }

  std::string socket_;
};

TEST_F(TmuxDemo, DrawsInColourReadsKeysAndRestoresTheTerminal) {
  const std::string demo = std::string(KELVORA_BIN_DIR) + "/windemo";
  run(tmux("new-session -d -s demo -x 80 -y 25 \"env -u NO_COLOR -u COLORTERM sh -c '" + demo +
           "; echo DEMO-ENDED; sleep 60'\""));
  ASSERT_TRUE(waitFor("Window library demo")) << capture(false);
  ASSERT_TRUE(waitFor("Welcome"));

  keys("F2");
  ASSERT_TRUE(waitFor("Window 2")) << capture(false);
  // Window 2 is white on blue: its title line carries a blue background.
  std::istringstream coloured(capture(true));
  std::string line;
  while (std::getline(coloured, line) && line.find("Window 2") == std::string::npos) {
  }
  EXPECT_TRUE(std::regex_search(line, std::regex("\x1b\\[([0-9;]*;)?(44|48;2;0;0;170)(;[0-9;]*)?m"))) << line;
  EXPECT_EQ(run(tmux("display -p -t demo '#{alternate_on}'")), "1\n");

  keys("Escape");
  ASSERT_TRUE(waitFor("DEMO-ENDED")) << capture(false);
  const std::string after = capture(false);
  EXPECT_EQ(after.find("Window library demo"), std::string::npos) << after;
  EXPECT_EQ(run(tmux("display -p -t demo '#{alternate_on}'")), "0\n");
}

}  // namespace
