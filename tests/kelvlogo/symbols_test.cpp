// The title in a terminal without images (tmux, 80 x 25): its texts are read as text, in
// the rows and columns of the picture, with the animation's symbols around them.

#include <gtest/gtest.h>

#include <string>

#include "session.h"
#include "tmux.h"

namespace {

TEST(KelvlogoSymbols, TheTitlesTextsAreText) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  kt::Tmux term("kelvlogo-symbols");
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && KELVORA_GRAPHICS_MODE=symbols " +
                         kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/kelvlogo") + "; echo ended $?; sleep 60"));
  EXPECT_TRUE(term.rowShows(1, "                    KELVORA    K E L V O R A    KELVORA.")) << term.pane();
  EXPECT_TRUE(term.rowShows(5, "(c) the KELVORA authors 2026")) << term.pane();
  EXPECT_TRUE(term.rowShows(6, "Soft  Intelligent  Decision Support")) << term.pane();
  EXPECT_TRUE(term.rowShows(24, "... Watch carefully,please!...")) << term.pane();
  EXPECT_TRUE(term.shows("ended 0"));
}

}  // namespace
