// The presenter in a real tmux (80 x 25), which it trusts with REP and the DEC line
// graphics: what the pane shows is, cell by cell, the screen the program means.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "session.h"
#include "tmux.h"

namespace {

std::string trimmed(std::string line) { return line.erase(line.find_last_not_of(' ') + 1); }

TEST(Tmux, PaneShowsTheScreenDrawnWithRepeatsAndLineGraphics) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  box.copyData();
  // A choice started from the menu and one alternative marked: single and double frames,
  // text inside frame lines, runs of blanks.
  box.write("script", "Enter Right Right Enter Down Ins @screen pair.txt @sleep 60000\n");
  kt::Tmux term("presenter");
  // The program waits for the go, so that the record of its bytes starts before them.
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && while [ ! -e go ]; do sleep 0.05; done; exec " +
                         kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/kelvora") + " < script"));
  term.record(box.path("bytes").string());
  box.write("go", "");
  ASSERT_TRUE(kt::eventually([&] { return box.exists("pair.txt"); })) << term.pane();
  const kt::Screen want = box.screen("pair.txt");
  ASSERT_TRUE(want.contains("LIST of ALTERNATIVES"));
  auto same = [&] {
    std::vector<std::string> rows = kt::linesOf(term.pane());
    if (rows.size() != 25) return false;
    for (int r = 0; r < 25; ++r)
      if (rows[r] != trimmed(want.row(r))) return false;
    return true;
  };
  EXPECT_TRUE(kt::eventually(same)) << term.pane();
  const std::string bytes = box.read("bytes");
  EXPECT_NE(bytes.find("\x1b(0"), std::string::npos) << "drawn in the line graphics";
  EXPECT_TRUE(std::regex_search(bytes, std::regex("[ -~]\x1b\\[[0-9]+b"))) << "with repeats";
}

}  // namespace
