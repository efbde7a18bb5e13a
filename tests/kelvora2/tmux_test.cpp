// The first stage of a real choice in a real terminal (tmux, 80 x 25): started from the main
// menu of kelvora, the pair is chosen and handed on to the ranking, and F7 there returns to
// the menu.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

class Tmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    box.copyData();
    tmux = "tmux -L kelvora2-test-" + std::to_string(getpid()) + " -f /dev/null ";
  }
  void TearDown() override {
    if (!tmux.empty()) output(tmux + "kill-server 2>/dev/null");
  }
  std::string pane() { return output(tmux + "capture-pane -p -t k"); }
  // Waits until the pane shows the text (the programs answer keys as they read them).
  bool shows(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (pane().find(text) != std::string::npos) return true;
      usleep(25000);
    }
    return false;
  }
  void keys(const std::string& names) { output(tmux + "send-keys -t k " + names); }

  kt::Sandbox box;
  std::string tmux;
};

TEST_F(Tmux, ChoiceStartsWithTheSelectionFromTheMenu) {
  const std::string shell = "cd '" + box.dir().string() + "' && '" + KELVORA_BIN_DIR + "/kelvora'; echo ended $?; sleep 60";
  ASSERT_EQ(std::system((tmux + "new-session -d -s k -x 80 -y 25 \"" + shell + "\"").c_str()), 0);
  ASSERT_TRUE(shows("KELVORA helps you choose")) << pane();
  keys("Escape");  // the introduction
  ASSERT_TRUE(shows("Main  View  Choice")) << pane();
  // Every key is sent once the screen shows that the one before has been taken: the
  // programs empty the type-ahead before they read a key.
  keys("Right");
  ASSERT_TRUE(shows("View alternatives")) << pane();
  keys("Right");
  ASSERT_TRUE(shows("Start a new choice")) << pane();
  keys("Enter");
  ASSERT_TRUE(shows("LIST of ALTERNATIVES")) << pane();
  EXPECT_TRUE(shows("F10-Exit_to_rank"));
  EXPECT_TRUE(shows("Elm Court 3 2 2 2 1 2")) << "the sample problem's first alternative";
  keys("IC");
  ASSERT_TRUE(shows("You choosed only one of two the best alternatives.")) << pane();
  keys("F5");
  ASSERT_TRUE(shows("You've choosed two alternatives.")) << pane();
  keys("F10");
  ASSERT_TRUE(shows("CRIT_RANK")) << pane();
  EXPECT_EQ(box.read("ke_choice"), kt::dos("0\n1\n2\n"));
  keys("F7");
  ASSERT_TRUE(shows("Main  View  Choice")) << pane();
  EXPECT_EQ(box.read("ke_rank.dat").substr(0, 9), kt::dos("1\n1\n2\n"));
}

}  // namespace
