// The first stage of a real choice in a real terminal (tmux, 80 x 25): started from the main
// menu of kelvora, the pair is chosen and handed on to the ranking, and F7 there returns to
// the menu.

#include <gtest/gtest.h>

#include <string>

#include "session.h"
#include "tmux.h"

namespace {

TEST(Tmux, ChoiceStartsWithTheSelectionFromTheMenu) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  box.copyData();
  kt::Tmux term("kelvora2");
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && " +
                         kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/kelvora") + "; echo ended $?; sleep 60"));
  ASSERT_TRUE(term.shows("KELVORA helps you choose")) << term.pane();
  ASSERT_TRUE(term.press("Escape", "Main  View  Choice")) << term.pane();  // the introduction
  ASSERT_TRUE(term.press("Right", "View alternatives")) << term.pane();
  ASSERT_TRUE(term.press("Right", "Start a new choice")) << term.pane();
  ASSERT_TRUE(term.press("Enter", "LIST of ALTERNATIVES")) << term.pane();
  EXPECT_TRUE(term.shows("F10-Exit_to_rank"));
  EXPECT_TRUE(term.shows("Elm Court 3 2 2 2 1 2")) << "the sample problem's first alternative";
  ASSERT_TRUE(term.press("IC", "You choosed only one of two the best alternatives.")) << term.pane();
  ASSERT_TRUE(term.press("F5", "You've choosed two alternatives.")) << term.pane();
  ASSERT_TRUE(term.press("F10", "CRIT_RANK")) << term.pane();
  EXPECT_EQ(box.read("ke_choice"), kt::dos("0\n1\n2\n"));
  ASSERT_TRUE(term.press("F7", "Main  View  Choice")) << term.pane();
  EXPECT_EQ(box.read("ke_rank.dat").substr(0, 9), kt::dos("1\n1\n2\n"));
}

}  // namespace
