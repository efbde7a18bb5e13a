// The suite in a stock xterm (VT340 for sixels) on an X server of its own: what only a real
// terminal shows. Alt keys as xterm sends them by default, the terminal's own settings
// back after a program, and the sixel pictures' colours and size against their PNG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "picture.h"
#include "session.h"
#include "tmux.h"
#include "wait.h"
#include "xterm.h"

namespace {

const std::string kBin = std::string(KELVORA_BIN_DIR) + "/";

// Appends the terminal's cursor shape (DECRQSS) and its "Meta sends Escape" mode (DECRQM
// 1036) to the file, as the answers came.
constexpr const char* kAsk = R"(#!/bin/bash
stty raw -echo
printf '\eP$q q\e\\'; IFS= read -r -t 5 -d '\' shape
printf '\e[?1036$p'; IFS= read -r -t 5 -d y meta
stty sane
printf '%q %q\n' "$shape" "$meta" >> "$1"
)";

// In the stock xterm Alt+X sends the eighth bit set; the editor still saves and leaves,
// and the terminal has its cursor and its Alt setting as before.
TEST(Xterm, AltKeysWorkAndTheTerminalIsAsItWas) {
  kt::Sandbox box;
  kt::Xterm term(box.dir());
  if (!term.unavailable().empty()) GTEST_SKIP() << term.unavailable();
  box.write("ask", kAsk);
  box.write("text.dat", kt::dos("abc\n"));
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && bash ask answers && " + kt::shellQuote(kBin + "kelvedit") +
                         " text.dat; echo $? > status; bash ask answers; sleep 60"));
  pid_t editor = -1;
  ASSERT_TRUE(kt::eventually([&] { return (editor = term.program("kelvedit")) > 0; }));
  ASSERT_TRUE(kt::waitsForAKey(editor));
  term.keys("x");
  term.keys("alt+x");
  ASSERT_TRUE(kt::eventually([&] { return box.read("text.dat").find("xabc") != std::string::npos; }))
      << "Alt+X did not save";
  ASSERT_TRUE(kt::waitsForAKey(editor));
  term.keys("Return");
  ASSERT_TRUE(kt::eventually([&] { return kt::linesOf(box.read("answers")).size() == 2; }));
  EXPECT_EQ(box.read("status"), "0\n");
  const auto answers = kt::linesOf(box.read("answers"));
  EXPECT_EQ(answers[0], answers[1]) << "before and after the program";
  EXPECT_NE(answers[0].find("1$r2 q"), std::string::npos) << answers[0];  // xterm's steady block
}

// A colour channel as the screenshot shows it: sixel colours are percentages, 55h comes
// back as 54h.
bool near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 2) return false;
  return true;
}

// The rows of the screenshot that show the picture against the PNG, each screen pixel the
// picture's nearest one. (xterm draws no sixel band that begins below the top of its last
// text row: of that row only the first band of 6 pixel rows.)
std::string unlike(const kt::Picture& shot, const kt::Picture& png) {
  if (shot.width != 640 || shot.height != 400) return "window " + std::to_string(shot.width) + "x" + std::to_string(shot.height);
  for (int y = 0; y < shot.height - 16 + 6; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t want = png.at((2 * x + 1) * png.width / (2 * shot.width), (2 * y + 1) * png.height / (2 * shot.height));
      if (!near(shot.at(x, y), want)) return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  return {};
}

// The xterm says it has sixels when asked; the title's last frame, in its 16 colours, over
// the whole window.
TEST(Xterm, TheTitleAsSixelsIsItsPicture) {
  kt::Sandbox box;
  kt::Xterm term(box.dir());
  if (!term.unavailable().empty()) GTEST_SKIP() << term.unavailable();
  auto reference = kt::readPicture(std::string(KELVORA_SOURCE_DIR) + "/tests/kelvlogo/title.png");
  ASSERT_TRUE(reference);
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && " + kt::shellQuote(kBin + "kelvlogo") +
                         "; echo $? > status; sleep 60"));
  std::string last = "no screenshot";
  const bool shown = kt::eventually([&] {
    if (!term.screenshot(box.path("shot.png"))) return false;
    auto shot = kt::readPicture(box.path("shot.png"));
    last = shot ? unlike(*shot, *reference) : "no picture";
    return last.empty() || box.exists("status");
  });
  EXPECT_TRUE(shown && last.empty()) << last;
}

// Mode 6's 640 x 200 on cells of 8 x 16: every pixel two rows of the window, sharp.
TEST(Xterm, AModeSixPageInWholePixels) {
  kt::Sandbox box;
  kt::Xterm term(box.dir());
  if (!term.unavailable().empty()) GTEST_SKIP() << term.unavailable();
  auto run = kt::runSession(box, "duokeys", {}, "@screen page.png Esc", {"KELVORA_DISPLAY=cga6"});
  auto page = kt::readPicture(box.path("page.png"));
  ASSERT_TRUE(page);
  ASSERT_TRUE(term.start(kt::shellQuote(kBin + "duokeys") + "; sleep 60", {"KELVORA_DISPLAY=cga6"}));
  std::string last = "no screenshot";
  EXPECT_TRUE(kt::eventually([&] {
    auto shot = term.screenshot(box.path("shot.png")) ? kt::readPicture(box.path("shot.png")) : std::nullopt;
    last = shot ? unlike(*shot, *page) : "no picture";
    return last.empty();
  })) << last;
}

}  // namespace
