// A session in a real terminal (tmux, 80 x 25): keys through the decoder, a child program
// drawing into the same terminal, and the parent going on where the child stopped.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "session.h"
#include "tmux.h"

namespace {

TEST(TmuxSession, ChildDrawsIntoTheSameTerminal) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  kt::Tmux term("platform");
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && " +
                         kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/keyecho") + "; sleep 60"));
  // Keys typed before the program set the terminal up would be lost.
  for (int i = 0; i < 200 && !term.alternateScreen(); ++i) usleep(25000);
  ASSERT_TRUE(term.alternateScreen());
  struct Step {
    const char* keys;
    int row;
    const char* shows;
  } steps[] = {{"F1", 0, "0/59"}, {"M-x", 1, "0/45"},      {"'!'", 3, "child started"},
               {"q", 4, "child 113"}, {"Escape", 6, "back"}, {"z", 7, "122"}};
  for (const auto& s : steps) {
    term.keys(s.keys);
    ASSERT_TRUE(term.rowShows(s.row, s.shows)) << s.keys << "\n" << term.pane();
  }
  // Too small a terminal shows the request; back at 80 x 25 everything is repainted.
  term.resize(60, 20);
  ASSERT_TRUE(term.rowShows(0, "80 x 25"));
  term.resize(80, 25);
  EXPECT_TRUE(term.rowShows(0, "0/59"));
  EXPECT_TRUE(term.rowShows(4, "child 113"));
}

}  // namespace
