// On a real terminal (a pseudo-terminal), a parent's first frame after its child program
// ended sends only what the parent changed: the child left the terminal's record in the
// session, so nothing is repainted.

#include <gtest/gtest.h>

#include <string>

#include "pseudoterminal.h"

namespace {

TEST(ChildFrame, TheParentSendsOnlyWhatItChangedAfterTheChild) {
  kt::Pty term("keyecho");
  ASSERT_TRUE(term.readUntil("\x1b[2J"));  // the first frame: the program waits for a key
  term.type("!");
  ASSERT_TRUE(term.readUntil("child started"));
  term.type("q");
  ASSERT_TRUE(term.readUntil("child 113"));
  const std::size_t start = term.output.size();
  term.type("\x1b");  // a lone Esc ends the child
  ASSERT_TRUE(term.readUntil("back"));
  const std::string frame = term.output.substr(start);
  EXPECT_NE(frame.find("back"), std::string::npos);
  EXPECT_EQ(frame.find("\x1b[2J"), std::string::npos) << "no repaint";
  EXPECT_LT(frame.size(), 48u) << "the frame is the parent's one line and the cursor";
}

}  // namespace
