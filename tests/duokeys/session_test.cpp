// duokeys run headless through key scripts, in colour and monochrome text.
#include <gtest/gtest.h>

#include <string>

#include "session.h"

namespace {

const std::string kTitle = "░░░░░░░░░░░░░░░░░░ Bilingual word processor DUOVERB. Vers 6.50. ░░░░░░░░░░░░░░░░";

struct Display {
  const char* name;
  std::vector<std::string> env;
};

const Display kDisplays[] = {{"colour", {}}, {"mono", {"KELVORA_DISPLAY=mono"}}};

TEST(DuokeysSession, PagesOneAfterAnotherThenKeyDescriptions) {
  for (const Display& d : kDisplays) {
    kt::Sandbox box;
    auto run = kt::runSession(box, "duokeys", {},
                              "@screen p1 F1 @screen p2 F1 @screen p3 F1 @screen p4 "
                              "C-F1 @screen ctrl \"q\" @screen char F1 @screen f1 S-F1 @screen sf1 Esc",
                              d.env);
    EXPECT_EQ(run.status, 118) << d.name << " " << run.err;
    auto p1 = box.screen("p1"), p2 = box.screen("p2"), p3 = box.screen("p3"), p4 = box.screen("p4");
    EXPECT_EQ(p1.row(0), kTitle) << d.name;
    EXPECT_EQ(p1.text(1, 0, 18), "╔══ CURSOR MOVING ") << d.name;
    EXPECT_EQ(p1.text(24, 25, 29), "╡ For next help page hit F1 ╞");
    EXPECT_EQ(p2.row(0), kTitle);
    EXPECT_EQ(p2.text(1, 0, 31), "╔══ CONTEXT SEARCH and REPLACE ");
    EXPECT_EQ(p2.text(23, 27, 25), "For next help page hit F1");
    EXPECT_EQ(p3.text(2, 29, 22), "P  R  I  N  T  I  N  G");
    EXPECT_EQ(p4.row(22), "To get information about specific key hit it. To finish help hit    ▓▓▓ESC▓▓▓   ");
    EXPECT_EQ(p4.row(24), std::string(80, ' '));
    EXPECT_EQ(box.screen("ctrl").row(24).substr(0, 64), " ctrl-F1 - search for context defined by /context/s<F2> command ");
    EXPECT_EQ(box.screen("char").row(24).substr(0, 13), "Key reserved ");
    EXPECT_EQ(box.screen("f1").text(24, 0, 25), "░░░░░░░░░░░░░░░░░░░░░░░░ ") << "F1 stays on the last page";
    EXPECT_EQ(box.screen("sf1").text(24, 0, 13), "Key reserved ");
    // Headings are bright, everything else in the base attribute.
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) {
        bool heading = (r == 1 && c >= 4 && c < 17) || (r == 1 && c >= 33 && c < 47) || (r == 15 && c >= 4 && c < 9) ||
                       (r == 14 && c >= 33 && c < 39) || (r == 19 && c >= 33 && c < 37);
        ASSERT_EQ(p1.attr[r][c], heading ? 0x0F : 0x07) << d.name << " " << r << "," << c;
      }
    EXPECT_FALSE(p1.cursorVisible);
  }
}

TEST(DuokeysSession, ExitStatusIsTheKeyThatEndedIt) {
  struct {
    const char* script;
    int status;
  } cases[] = {
      {"Esc", 255},            // Esc on page 1: -1
      {"F1 F1 F1 Esc", 118},   // Esc on page 4
      {"F1 F1 F1 F2 S-F1 \"x\" Esc", 118},
      {"F2", 196},             // -60
      {"F1 \"a\"", 0},         // a character key
      {"F1 F1 Enter", 228},    // -28
      {"S-F1", 172},           // -84
  };
  for (const auto& c : cases)
    for (const Display& d : kDisplays) {
      kt::Sandbox box;
      auto run = kt::runSession(box, "duokeys", {}, c.script, d.env);
      EXPECT_EQ(run.status, c.status) << c.script << " " << d.name << " " << run.err;
    }
}

TEST(DuokeysSession, ControlSequencesOnPageThreeShowByte255) {
  kt::Sandbox box;
  kt::runSession(box, "duokeys", {}, "F1 F1 @screen p3 Esc");
  auto p3 = box.screen("p3");
  auto at = p3.find("- superscript line");
  ASSERT_TRUE(at);
  EXPECT_EQ(p3.glyph[at->first][5], " ") << "byte 255, a blank in code page 866";
  EXPECT_EQ(p3.glyph[at->first][6], "+");
}

}  // namespace

namespace {

// With Num Lock on the keypad types digits, character keys to the help; the grey cursor
// keys keep their descriptions.
TEST(DuokeysSession, NumLockMakesTheKeypadTypeCharacters) {
  kt::Sandbox box;
  auto run = kt::runSession(box, "duokeys", {},
                            "F1 F1 F1 KP5 @screen off NumLock KP5 @screen on Up @screen grey S-KP5 @screen shifted "
                            "NumLock KP5 @screen again Esc");
  EXPECT_EQ(run.status, 118) << run.err;
  const std::string repeat = " REPEAT - repeates an action of the next pressed key";
  EXPECT_EQ(box.screen("off").row(24).substr(0, repeat.size()), repeat);
  EXPECT_EQ(box.screen("on").row(24).substr(0, 13), "Key reserved ");
  EXPECT_EQ(box.screen("grey").row(24).substr(0, 46), " UP - moves cursor in corresponding direction ");
  EXPECT_EQ(box.screen("shifted").row(24).substr(0, 13), "Key reserved ");
  EXPECT_EQ(box.screen("again").row(24).substr(0, repeat.size()), repeat);
  kt::Sandbox first;
  EXPECT_EQ(kt::runSession(first, "duokeys", {}, "NumLock KP5").status, 0) << "a character key ends page 1 with 0";
}

}  // namespace
