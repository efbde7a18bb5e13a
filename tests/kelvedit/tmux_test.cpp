// kelvedit in a real terminal (tmux, 80 x 25): the editing keys as a terminal sends them,
// and the terminal given back after saving.
#include <gtest/gtest.h>

#include <string>

#include "session.h"
#include "tmux.h"

namespace {

TEST(Tmux, EditorKeysFromARealTerminal) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  box.write("text.dat", kt::dos("first\nsecond\nthird\n"));
  kt::Tmux term("kelvedit");
  const std::string program = kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/kelvedit");
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && " + program +
                         " text.dat; echo ended $?; sleep 60"));
  ASSERT_TRUE(term.shows("WELCOME to the KELVORA EDITOR")) << term.pane();
  ASSERT_TRUE(term.rowShows(4, "first")) << term.pane();
  ASSERT_TRUE(term.press("End", "WELCOME")) << term.pane();
  ASSERT_TRUE(term.press("!", "first!")) << term.pane();
  ASSERT_TRUE(term.press("Down", "first!")) << term.pane();
  ASSERT_TRUE(term.press("C-BSpace", "third")) << term.pane();  // the second line onto the stack
  ASSERT_TRUE(term.rowShows(5, "third")) << term.pane();
  ASSERT_TRUE(term.press("C-PageDown", "third")) << term.pane();
  ASSERT_TRUE(term.press("M-r", "second")) << term.pane();  // back above the empty last line
  ASSERT_TRUE(term.rowShows(6, "second")) << term.pane();
  ASSERT_TRUE(term.press("M-x", "4 lines of text created")) << term.pane();
  ASSERT_TRUE(term.press("Enter", "ended 0")) << term.pane();
  EXPECT_FALSE(term.alternateScreen());
  EXPECT_EQ(box.read("text.dat"), kt::dos("first!\nthird\nsecond\n\n"));
}

}  // namespace
