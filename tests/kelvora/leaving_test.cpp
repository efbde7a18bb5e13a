// However a choice ends (F7 and Esc, the quit dialog, Ctrl+C, a closed terminal, a killed
// stage, the suite killed or crashed), the suite leaves one line saying where it stands,
// and kelvora --resume goes on at the step after the last one given; a finished choice
// names its winner.

#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pseudoterminal.h"
#include "session.h"
#include "tmux.h"

namespace {

constexpr const char* kDown = "\x1b[B", *kUp = "\x1b[A", *kLeft = "\x1b[D", *kRight = "\x1b[C", *kIns = "\x1b[2~",
                      *kF7 = "\x1b[18~", *kEsc = "\x1b";

// Each key waits for the screen that answers it: the programs empty the type-ahead.
struct Step {
  std::string key;  // "" with a signal
  const char* answer;
  int signal = 0;   // sent to the stage that runs (SIGKILL) or to the suite
};

constexpr const char* kGoesOn = "kelvora: the choice stopped after Mark: Riverside; kelvora --resume goes on with it.";

TEST(Leaving, EveryEndSaysWhereTheChoiceStandsAndResumeGoesOnThere) {
  const struct {
    const char* name;
    std::vector<Step> ending;
    const char* line;  // nullptr: no terminal is left to say it on
    bool lineAlone = false;  // nothing of the screen is left above it
  } cases[] = {
      {"F7 and Esc", {{kF7, "Start a new choice"}, {kEsc, nullptr}}, kGoesOn, true},
      {"the quit dialog",
       {{kF7, "Start a new choice"}, {kRight, "Create: edit .dat files"}, {kUp, "Quit"}, {"\r", "continue ?"}, {"n", nullptr}},
       kGoesOn},
      {"Ctrl+C", {{"\x03", nullptr}}, kGoesOn, true},
      // A killed stage starts again at the last step; killed again there, the menu comes.
      {"a killed stage", {{"", "kelvora2 was ended: the choice goes on after Mark: Riverside", SIGKILL}, {kF7, "Start a new choice"}, {kEsc, nullptr}}, kGoesOn},
      {"a stage killed twice", {{"", "was ended", SIGKILL}, {"", "Start a new choice", SIGKILL}, {kEsc, nullptr}}, kGoesOn},
      // The suite's leader ended by a signal says it from its handler, the screen given back.
      {"SIGTERM", {{"", nullptr, SIGTERM}}, kGoesOn, true},
      {"SIGQUIT", {{"", nullptr, SIGQUIT}}, kGoesOn, true},
      {"a crash", {{"", nullptr, SIGSEGV}}, kGoesOn, true},
      {"a closed terminal", {{"", nullptr, SIGHUP}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kt::Sandbox box;
    box.copyData();
    {
      kt::Pty term("kelvora", {}, box.dir().string());
      ASSERT_TRUE(term.readUntil("KELVORA helps you choose"));
      // Riverside marked as the first of the pair.
      const std::vector<Step> start = {{kEsc, "Create: edit .dat files"}, {kLeft, "Start a new choice"},
                                       {"\r", "You didn't choose yet"}, {kDown, nullptr}, {kIns, "You choosed only one"}};
      std::vector<Step> steps = start;
      steps.insert(steps.end(), c.ending.begin(), c.ending.end());
      for (const Step& step : steps) {
        if (step.signal == SIGKILL) kill(kt::childOf(term.pid(), "kelvora2"), SIGKILL);
        else if (step.signal) kill(term.pid(), step.signal);
        term.type(step.key);
        if (step.answer) {
          ASSERT_TRUE(term.readUntil(step.answer)) << step.key;
        }
      }
      term.readToEnd();
      if (c.line) {
        EXPECT_NE(kt::textAfterTheEnd(term.output).value_or("").find(c.line), std::string::npos) << kt::textAfterTheEnd(term.output).value_or("");
      }
      if (c.lineAlone) {
        EXPECT_EQ(kt::textAfterTheEnd(term.output).value_or(""), c.line);
      }
    }
    auto resumed = kt::runSession(box, "kelvora", {"--resume"}, "@screen resumed.txt F7 Esc");
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_TRUE(box.screen("resumed.txt").contains("You choosed only one of two the best alternatives"));
    // Stopped again, it goes on again.
    ASSERT_EQ(kt::runSession(box, "kelvora", {"--resume"}, "Up Ins F7 Esc").status, 0);
    ASSERT_EQ(kt::runSession(box, "kelvora", {"--resume"}, "@screen again.txt F7 Esc").status, 0);
    EXPECT_TRUE(box.screen("again.txt").contains("You've choosed two alternatives"));
  }
}

TEST(Leaving, AFinishedChoiceNamesItsWinner) {
  kt::Sandbox box;
  box.copyData();
  box.write("choice.keys", kt::readFile(std::string(KELVORA_SOURCE_DIR) + "/tests/kelvora/choice.keys"));
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, box.read("choice.keys")).status, 0);
  kt::Pty term("kelvora", {"--resume"}, box.dir().string());
  ASSERT_TRUE(term.readUntil("Start a new choice"));  // the menu after the winner
  term.type(kEsc);
  term.readToEnd();
  EXPECT_NE(kt::textAfterTheEnd(term.output).value_or("").find("kelvora: the choice is made: Elm Court is the best; kelvora --report tells why."),
            std::string::npos)
      << kt::textAfterTheEnd(term.output).value_or("");
}

// Ctrl+Z stops the whole session as any terminal program; fg brings it back drawn again.
TEST(Leaving, CtrlZPutsTheSessionAsideAndFgBringsItBack) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  box.copyData();
  kt::Tmux term("suspend");
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && exec bash --norc --noprofile -i"));
  term.keys(kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/kelvora") + " Enter");
  ASSERT_TRUE(term.shows("KELVORA helps you choose")) << term.pane();
  EXPECT_TRUE(term.press("Escape", "Create: edit .dat files")) << term.pane();
  EXPECT_TRUE(term.press("Left", "Start a new choice")) << term.pane();
  EXPECT_TRUE(term.press("Enter", "You didn't choose yet")) << term.pane();
  EXPECT_TRUE(term.press("C-z", "Stopped")) << term.pane();
  EXPECT_FALSE(term.alternateScreen());
  term.keys("fg Enter");
  EXPECT_TRUE(term.shows("You didn't choose yet")) << term.pane();
  EXPECT_TRUE(term.press("Down", "Riverside")) << term.pane();
  EXPECT_TRUE(term.press("IC", "You choosed only one")) << term.pane();
  EXPECT_TRUE(term.press("C-c", "kelvora --resume goes on with")) << term.pane();
  term.keys("exit Enter");
  // Neither key is recorded: the keys hold the mark and nothing after it.
  const std::string keys = box.read("kelvora.keys");
  EXPECT_EQ(keys.substr(keys.find("# kelvora2")), "# kelvora2\nDown\nIns\n# step: Mark: Riverside\n") << keys;
}

}  // namespace
