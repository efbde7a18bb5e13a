// The demo in a real terminal: tmux at 80 x 25.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "tmux.h"

namespace {

TEST(TmuxDemo, DrawsInColourReadsKeysAndRestoresTheTerminal) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Tmux term("windemo");
  const std::string demo = std::string(KELVORA_BIN_DIR) + "/windemo";
  ASSERT_TRUE(term.start("env -u NO_COLOR -u COLORTERM " + kt::shellQuote(demo) + "; echo DEMO-ENDED; sleep 60"));
  ASSERT_TRUE(term.shows("Window library demo")) << term.pane();
  ASSERT_TRUE(term.shows("Welcome"));

  ASSERT_TRUE(term.press("F2", "Window 2")) << term.pane();
  // Window 2 is white on blue: its title line carries a blue background.
  std::istringstream coloured(term.pane(true));
  std::string line;
  while (std::getline(coloured, line) && line.find("Window 2") == std::string::npos) {
  }
  EXPECT_TRUE(std::regex_search(line, std::regex("\x1b\\[([0-9;]*;)?(44|48;2;0;0;170)(;[0-9;]*)?m"))) << line;
  EXPECT_TRUE(term.alternateScreen());

  ASSERT_TRUE(term.press("Escape", "DEMO-ENDED")) << term.pane();
  const std::string after = term.pane();
  EXPECT_EQ(after.find("Window library demo"), std::string::npos) << after;
  EXPECT_FALSE(term.alternateScreen());
}

}  // namespace
