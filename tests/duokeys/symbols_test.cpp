// The key help in mode 6 in a terminal without images (tmux, 80 x 25): the characters it
// draws with its fonts are shown as text, page after page.

#include <gtest/gtest.h>

#include <string>

#include "session.h"
#include "tmux.h"

namespace {

TEST(DuokeysSymbols, AModeSixPageIsText) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Tmux term("duokeys-symbols");
  ASSERT_TRUE(term.start("KELVORA_DISPLAY=cga6 KELVORA_GRAPHICS_MODE=symbols " +
                         kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/duokeys") + "; echo ended $?; sleep 60"));
  ASSERT_TRUE(term.rowShows(0, " Bilingual word processor DUOVERB. Vers 6.50. ")) << term.pane();
  EXPECT_TRUE(term.rowShows(1, "╔══ CURSOR MOVING ═══════════╦══ TEXT FRAGMENTS ═")) << term.pane();
  EXPECT_TRUE(term.rowShows(2, "║ char left             LEFT ║")) << term.pane();
  ASSERT_TRUE(term.press("F1", "CONTEXT SEARCH and REPLACE")) << term.pane();
  ASSERT_TRUE(term.press("Escape", "ended")) << term.pane();
}

}  // namespace
