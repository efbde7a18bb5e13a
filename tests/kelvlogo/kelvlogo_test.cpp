// kelvlogo end to end: headless into a PNG file, without any display, and in a real
// terminal.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "picture.h"
#include "pseudoterminal.h"
#include "session.h"
#include "tmux.h"
#include "wait.h"

namespace {

const std::string kReference = std::string(KELVORA_SOURCE_DIR) + "/tests/kelvlogo/title.png";

// The whole run drawn by our own kit: the same pixels every time, as the reference shows
// them (the title texts, the square, the arcs of the seed-1 animation).
TEST(Kelvlogo, WholeRunDrawsTheReferencePicture) {
  kt::Sandbox box;
  auto run = kt::runSession(box, "kelvlogo", {}, "", {"KELVORA_GRAPHICS=title.png"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  auto drawn = kt::readPicture(box.path("title.png"));
  auto reference = kt::readPicture(kReference);
  ASSERT_TRUE(drawn);
  ASSERT_TRUE(reference);
  ASSERT_EQ(drawn->width, 640);
  ASSERT_EQ(drawn->height, 480);
  EXPECT_EQ(drawn->rgb, reference->rgb);
  // What the picture is, should the reference ever be made again: the filled square at the
  // centre, and no arc right of the centre (the arcs are left halves).
  EXPECT_EQ(drawn->at(324, 235), 0xAAAAAAu);
  EXPECT_EQ(drawn->at(479, 240), 0u);
}

TEST(Kelvlogo, APictureFileThatCannotBeWrittenIsSaid) {
  kt::Sandbox box;
  auto run = kt::runSession(box, "kelvlogo", {}, "", {"KELVORA_GRAPHICS=missing/title.png"});
  EXPECT_EQ(run.err, "kelvlogo: cannot write the picture to missing/title.png\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(box.exists("missing"));
}

TEST(Kelvlogo, WithoutAGraphicsDevice) {
  kt::Sandbox box;
  auto run = kt::runSession(box, "kelvlogo", {}, "");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Unable to open graphics device.\n");
  EXPECT_FALSE(box.exists("title.png"));
}

// In a terminal without images the picture is drawn with chafa's symbols while the
// program runs; at its end the terminal is the shell's again.
TEST(Kelvlogo, TerminalShowsSymbolsAndIsGivenBack) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  kt::Tmux term("kelvlogo");
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && KELVORA_GRAPHICS_MODE=symbols " +
                         kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/kelvlogo") + "; echo ended $?; sleep 60"));
  const bool symbols = kt::eventually([&] {
    const std::string pane = term.pane();
    // Block or braille symbols in the pane: U+2580.. (E2 96 8x/9x) and U+2801.. (E2 A0..A3).
    return term.alternateScreen() &&
           (pane.find("\xE2\x96") != std::string::npos || pane.find("\xE2\xA0") != std::string::npos);
  });
  EXPECT_TRUE(symbols) << term.pane();
  ASSERT_TRUE(term.shows("ended 0", 30));  // the animation takes a few seconds
  EXPECT_FALSE(term.alternateScreen());
  const std::string pane = term.pane(true);
  EXPECT_EQ(pane.find("\xE2\x96"), std::string::npos) << pane;  // no symbols left on the shell's screen
}

// A terminal that chafa's database knows no images of is asked for its attributes: one
// that answers with sixels (4) is sent sixels, one without them symbols. Each answer is a
// test of its own: a run takes the animation's few seconds.
class SixelAnswer : public testing::TestWithParam<bool> {};

TEST_P(SixelAnswer, ATerminalGetsSixelsOnlyWhenItSaysSo) {
  const bool sixels = GetParam();
  setenv("TERM", "xterm-256color", 1);
  for (const char* name : {"KELVORA_GRAPHICS_MODE", "KELVORA_GRAPHICS", "TERM_PROGRAM", "KITTY_WINDOW_ID", "VTE_VERSION"})
    unsetenv(name);
  kt::Sandbox box;
  kt::Pty run("kelvlogo", {}, box.dir().string());
  ASSERT_TRUE(run.readUntil("\x1b[c"));
  run.type(sixels ? "\x1b[?62;4;22c" : "\x1b[?62;22c");
  run.readToEnd();
  EXPECT_EQ(run.output.find("q\"1;1;") != std::string::npos, sixels);
  EXPECT_NE(run.output.find("\x1b[?1049l"), std::string::npos);  // and the terminal given back
}

INSTANTIATE_TEST_SUITE_P(Kelvlogo, SixelAnswer, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "WithSixels" : "WithoutSixels"; });

// A terminal is shown the animation as it runs: a frame for each step or so, not only the
// title and the end (frames are sent only when the picture changed).
TEST(Kelvlogo, ATerminalIsShownTheAnimationStepByStep) {
  setenv("KELVORA_GRAPHICS_MODE", "kitty", 1);
  unsetenv("KELVORA_GRAPHICS");
  kt::Sandbox box;
  kt::Pty run("kelvlogo", {}, box.dir().string());
  run.readToEnd();
  unsetenv("KELVORA_GRAPHICS_MODE");
  std::size_t frames = 0;
  for (std::size_t at = run.output.find("\x1b_Ga=T"); at != std::string::npos; at = run.output.find("\x1b_Ga=T", at + 1))
    ++frames;
  EXPECT_GE(frames, 20u);  // about one a step; unpaced, all the steps fit between two frames
}

}  // namespace
