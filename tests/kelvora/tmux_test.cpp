// kelvora in a real terminal (tmux, 80 x 25): the menu opens, moves and leaves, and the
// terminal is given back as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "session.h"

namespace fs = std::filesystem;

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
    box.copyData({"kelvalt.dat", "kelvattr.dat", "ruslat.dat"});
    fs::copy_file(fs::path(KELVORA_BIN_DIR) / "kelvora", box.path("kelvora"));
    box.write("kelvhelp", "#!/bin/sh\nexit 1\n");  // the introduction is not the subject here
    fs::permissions(box.path("kelvhelp"), fs::perms::owner_all);
    tmux = "tmux -L kelvora-test-" + std::to_string(getpid()) + " -f /dev/null ";
  }
  void TearDown() override {
    if (!tmux.empty()) output(tmux + "kill-server 2>/dev/null");
  }
  std::string pane() { return output(tmux + "capture-pane -p -t k"); }
  // Waits until the pane shows the text (the program answers keys as it reads them).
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

TEST_F(Tmux, MenuOpensMovesAndLeaves) {
  // The shell notes the terminal's modes before and after; single quotes keep its $ from
  // the shell that starts tmux.
  const std::string shell = "cd " + box.dir().string() +
                            " && before=$(stty -g) && ./kelvora; status=$?;"
                            " [ \"$(stty -g)\" = \"$before\" ] && echo restored $status; sleep 60";
  ASSERT_EQ(std::system((tmux + "new-session -d -s k -x 80 -y 25 '" + shell + "'").c_str()), 0);
  ASSERT_TRUE(shows("Main  View  Choice")) << pane();
  EXPECT_TRUE(shows("Create: edit .dat files"));
  EXPECT_EQ(output(tmux + "display -p -t k '#{alternate_on}'"), "1\n");
  // One key at a time: the menu empties the type-ahead before it reads a key.
  for (const char* step : {"View alternatives", "Start a new choice", "Create: edit .dat files"}) {
    keys("Right");
    EXPECT_TRUE(shows(step)) << pane();
  }
  keys("Left");
  EXPECT_TRUE(shows("Continue the choice")) << pane();
  keys("Escape");
  ASSERT_TRUE(shows("restored 0")) << pane();
  EXPECT_EQ(output(tmux + "display -p -t k '#{alternate_on}'"), "0\n");
  EXPECT_EQ(pane().find("Main  View"), std::string::npos) << "the normal screen is back";
}

}  // namespace
