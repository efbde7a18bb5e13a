// duokeys in a real terminal (tmux, 80 x 25): the pages turn with F1, keys are described on
// the last page, Esc ends it with the status the word processor expects.

#include <gtest/gtest.h>

#include <string>

#include "session.h"
#include "tmux.h"

namespace {

TEST(DuokeysTmux, PagesKeysAndTheExitStatus) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Tmux term("duokeys");
  ASSERT_TRUE(term.start(kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/duokeys") + "; echo ended $?; sleep 60"));
  ASSERT_TRUE(term.rowShows(1, "╔══ CURSOR MOVING ═══")) << term.pane();
  EXPECT_TRUE(term.rowShows(0, " Bilingual word processor DUOVERB. Vers 6.50. "));
  ASSERT_TRUE(term.press("F1", "CONTEXT SEARCH and REPLACE")) << term.pane();
  ASSERT_TRUE(term.press("F1", "P  R  I  N  T  I  N  G")) << term.pane();
  ASSERT_TRUE(term.press("F1", "To finish help hit    ▓▓▓ESC▓▓▓")) << term.pane();
  ASSERT_TRUE(term.press("S-F6", " shift-F6 - hypenation on/off")) << term.pane();
  ASSERT_TRUE(term.press("C-Right", " ctrl-RIGHT - moves cursor to the next word")) << term.pane();
  ASSERT_TRUE(term.press("q", "Key reserved")) << term.pane();
  ASSERT_TRUE(term.press("Escape", "ended 118")) << term.pane();
  EXPECT_FALSE(term.alternateScreen()) << "the terminal is given back";
}

}  // namespace
