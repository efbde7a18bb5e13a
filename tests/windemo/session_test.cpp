#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session.h"

namespace {

TEST(WindemoSession, AChildDrawsOverItsParentAndGivesTheScreenBack) {
  const std::vector<std::string> displays[] = {{}, {"KELVORA_DISPLAY=mono"}};
  for (const auto& display : displays) {
    SCOPED_TRACE(display.empty() ? "colour" : "mono");
    kt::Sandbox box;
    const auto run = kt::runSession(box, "windemo", {},
                                    "@screen start.txt F2 @screen opened.txt "
                                    "F8 F2 F3 @screen child.txt Esc "
                                    "@screen back.txt Esc",
                                    display);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto start = kt::readScreen(box.path("start.txt"));
    const auto opened = kt::readScreen(box.path("opened.txt"));
    const auto child = kt::readScreen(box.path("child.txt"));
    const auto back = kt::readScreen(box.path("back.txt"));
    ASSERT_TRUE(start && opened && child && back);

    EXPECT_TRUE(start->row(0).find("Window library demo") != std::string::npos);
    EXPECT_TRUE(start->contains("F2 Open"));
    EXPECT_TRUE(start->contains("Welcome"));

    // Window 2 at (2, 3): a double frame in white on blue, titled in its top line.
    EXPECT_EQ(opened->text(2, 3, 1), "╔");
    EXPECT_EQ(opened->attr[2][3], 0x1F);
    EXPECT_TRUE(opened->text(2, 3, 35).find("╡Window 2╞") != std::string::npos);
    EXPECT_EQ(opened->text(11, 37, 1), "╝");

    // The child's windows lie over the parent's, whose title line stays; F3 brought the
    // child's first window back over its second, at (11, 36).
    EXPECT_TRUE(child->contains("Child program"));
    EXPECT_EQ(child->text(12, 36, 1), "═");
    EXPECT_EQ(child->text(13, 36, 1), "│");
    EXPECT_EQ(child->text(11, 60, 1), "═");
    EXPECT_EQ(child->row(0), opened->row(0));
    EXPECT_NE(child->text(3, 6, 1), opened->text(3, 6, 1));

    for (int r = 0; r < 25; ++r) {
      EXPECT_EQ(back->row(r), opened->row(r)) << r;
      EXPECT_EQ(back->attr[r], opened->attr[r]) << r;
    }
    EXPECT_EQ(back->cursorRow, opened->cursorRow);
    EXPECT_EQ(back->cursorColumn, opened->cursorColumn);
  }
}

TEST(WindemoSession, WindowsAreReorderedHiddenMovedAndWrittenInto) {
  kt::Sandbox box;
  const auto run = kt::runSession(box, "windemo", {},
                                  "F2 F2 @screen two.txt F3 @screen front.txt "
                                  "F7 F7 F7 F7 @screen text.txt F5 @screen hidden.txt F5 F6 @screen moved.txt F10");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto two = kt::readScreen(box.path("two.txt"));
  const auto front = kt::readScreen(box.path("front.txt"));
  const auto text = kt::readScreen(box.path("text.txt"));
  const auto hidden = kt::readScreen(box.path("hidden.txt"));
  const auto moved = kt::readScreen(box.path("moved.txt"));
  ASSERT_TRUE(two && front && text && hidden && moved);

  // F3 brings the lowest window, the welcome window, to the front over window 3.
  EXPECT_EQ(two->text(5, 14, 1), "┌");
  EXPECT_NE(front->text(5, 14, 1), "┌");
  EXPECT_TRUE(front->contains("Welcome"));

  // F7 writes into the welcome window (now on top): the text wraps and scrolls inside it.
  EXPECT_TRUE(text->contains("Line 4"));
  EXPECT_EQ(text->text(12, 10, 1), "└");
  EXPECT_EQ(text->text(3, 10, 1), "┌");

  // F5 hides it, F5 shows it again, F6 moves it down and right.
  EXPECT_FALSE(hidden->contains("Line 4"));
  EXPECT_TRUE(moved->contains("Line 4"));
  EXPECT_EQ(moved->text(4, 13, 1), "┌");
}

}  // namespace
