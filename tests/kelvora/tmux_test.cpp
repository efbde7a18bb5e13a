// kelvora in a real terminal (tmux, 80 x 25): the menu opens, moves and leaves, and the
// terminal is given back as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session.h"
#include "tmux.h"

namespace fs = std::filesystem;

namespace {

TEST(Tmux, MenuOpensMovesAndLeaves) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  box.copyData();
  fs::copy_file(fs::path(KELVORA_BIN_DIR) / "kelvora", box.path("kelvora"));
  box.write("kelvhelp", "#!/bin/sh\nexit 1\n");  // the introduction is not the subject here
  fs::permissions(box.path("kelvhelp"), fs::perms::owner_all);
  kt::Tmux term("kelvora");
  // The shell notes the terminal's modes before and after.
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) +
                         " && before=$(stty -g) && ./kelvora; status=$?;"
                         " [ \"$(stty -g)\" = \"$before\" ] && echo restored $status; sleep 60"));
  ASSERT_TRUE(term.shows("Main  View  Choice")) << term.pane();
  EXPECT_TRUE(term.shows("Create: edit .dat files"));
  EXPECT_TRUE(term.alternateScreen());
  for (const char* step : {"View alternatives", "Start a new choice", "Create: edit .dat files"})
    EXPECT_TRUE(term.press("Right", step)) << term.pane();
  EXPECT_TRUE(term.press("Left", "Continue the choice")) << term.pane();
  ASSERT_TRUE(term.press("Escape", "restored 0")) << term.pane();
  EXPECT_FALSE(term.alternateScreen());
  EXPECT_EQ(term.pane().find("Main  View"), std::string::npos) << "the normal screen is back";
}

}  // namespace
