// The keys of a session on record: kelvora.keys repeats the session, --resume goes on with
// a script where it ends, and a plain start keeps an unfinished session's script.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session.h"
#include "tmux.h"

namespace {

std::string fixture(const std::string& name) {
  return kt::readFile(std::string(KELVORA_SOURCE_DIR) + "/tests/kelvora/" + name);
}

using kt::linesOf;

std::string joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to && i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

// The record without its times, which differ from run to run.
std::string untimed(const std::string& log) {
  std::string out;
  for (const std::string& line : linesOf(log)) out += line.substr(line.find('\t') + 1) + "\n";
  return out;
}

const char* const kFiles[] = {"kelvalt1.dat", "ke_choice", "ke_rank.dat", "kelvora.keys"};

class Recorded : public ::testing::Test {
 protected:
  void SetUp() override {
    original.copyData();
    auto result = kt::runSession(original, "kelvora", {}, fixture("choice.keys"));
    ASSERT_EQ(result.status, 0) << result.err;
    keys = linesOf(original.read("kelvora.keys"));
  }
  void expectSameFiles(const kt::Sandbox& box) {
    for (const char* file : kFiles) EXPECT_EQ(box.read(file), original.read(file)) << file;
  }
  kt::Sandbox original;
  std::vector<std::string> keys;
};

TEST_F(Recorded, RepeatedItGivesTheSameFilesAndScreens) {
  ASSERT_EQ(keys.front().rfind("# ", 0), 0u);
  // The screens the original took, at the same keys: the first grade change and the winner.
  auto plus = std::find(keys.begin(), keys.end(), "\"+\"");
  auto winner = std::find(keys.rbegin(), keys.rend(), "Enter");
  ASSERT_NE(plus, keys.end());
  ASSERT_NE(winner, keys.rend());
  std::vector<std::string> script = keys;
  script.insert(script.begin() + (keys.rend() - winner) - 1, "@screen winner.txt");
  script.insert(script.begin() + (plus - keys.begin()), "@screen adjust.txt");

  kt::Sandbox repeat;
  repeat.copyData();
  auto result = kt::runSession(repeat, "kelvora", {}, joined(script, 0, script.size()));
  ASSERT_EQ(result.status, 0) << result.err;
  expectSameFiles(repeat);
  EXPECT_EQ(untimed(repeat.read("kelvora.log")), untimed(original.read("kelvora.log")));
  for (const char* screen : {"adjust.txt", "winner.txt"}) {
    EXPECT_FALSE(original.read(screen).empty()) << screen;
    EXPECT_EQ(repeat.read(screen), original.read(screen)) << screen;
  }
}

TEST_F(Recorded, ResumedFromACutTheKeysOnStandardInputGoOn) {
  // Cut inside the comparison of Elm Court and Old Town.
  const std::size_t cut = keys.size() / 3;
  kt::Sandbox resumed;
  resumed.copyData();
  resumed.write("cut.keys", joined(keys, 0, cut));
  auto result = kt::runSession(resumed, "kelvora", {"--resume", "cut.keys"}, joined(keys, cut, keys.size()));
  ASSERT_EQ(result.status, 0) << result.err;
  expectSameFiles(resumed);  // the record of the keys went on past the cut
  const std::string log = resumed.read("kelvora.log");
  EXPECT_NE(log.find("\tkelvora\tsession\tmode=resume\t"), std::string::npos);
  auto report = kt::runSession(resumed, "kelvora", {"--report"}, "");
  EXPECT_EQ(report.out, fixture("choice_report.md"));
}

TEST(Resume, AScriptThatCannotBeReadIsSaid) {
  kt::Sandbox box;
  box.copyData();
  auto result = kt::runSession(box, "kelvora", {"--resume", "none.keys"}, "");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "kelvora: cannot read none.keys: No such file or directory\n");
  box.write("bad.keys", "Enter Nonsense");
  result = kt::runSession(box, "kelvora", {"--resume", "bad.keys"}, "");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("unknown token Nonsense"), std::string::npos) << result.err;
}

constexpr const char* kStoppedLine = "Last choice stopped: kelvora --resume kelvora-stopped.keys goes on with it";

TEST(Resume, AStartAfterAStoppedChoiceKeepsItsKeysAndSaysSo) {
  kt::Sandbox box;
  box.copyData();
  // The keys run out in the selection: the choice is left unfinished.
  EXPECT_EQ(kt::runSession(box, "kelvora", {}, "Enter Left Enter Down Ins").status, 3);
  const std::string stopped = box.read("kelvora.keys");
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter @screen start.txt Esc").status, 0);
  const std::string row = box.screen("start.txt").row(23);  // the last row inside the main window
  EXPECT_NE(row.find(kStoppedLine), std::string::npos) << row;
  EXPECT_EQ(box.read("kelvora-stopped.keys"), stopped);
  // That session began no choice: the next start has nothing to say.
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter @screen again.txt Esc").status, 0);
  EXPECT_FALSE(box.screen("again.txt").contains(kStoppedLine));
  EXPECT_EQ(box.read("kelvora-stopped.keys"), stopped);
}

// The record is read from its end only as far as it takes: a choice begun far back in a
// long record, before many events, is still seen as stopped; a later session ends it.
TEST(Resume, ALongRecordIsReadFromItsEnd) {
  const std::string time = "2026-12-24T08:00:00Z\t";
  std::string older;
  for (int i = 0; i < 2000; ++i) older += time + "kelvora\tsession\tmode=new\n";
  std::string pairs;
  for (int i = 0; i < 1000; ++i) pairs += time + "kelvora2\tpair\tfirst=Elm Court\tsecond=Riverside\n";
  const struct {
    std::string log;
    bool stopped;
  } cases[] = {
      {older + time + "kelvora\tchoice\tstart=new\n" + pairs + time + "kelvora\tend\n", true},
      {older + time + "kelvora\tchoice\tstart=new\n" + pairs + time + "kelvora\tsession\tmode=new\n" + pairs, false},
  };
  for (const auto& c : cases) {
    kt::Sandbox box;
    box.copyData();
    box.write("kelvora.log", c.log);
    box.write("kelvora.keys", "# kelvhelp\nEnter\n");
    ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter @screen start.txt Esc").status, 0);
    EXPECT_EQ(box.screen("start.txt").contains(kStoppedLine), c.stopped) << c.stopped;
    EXPECT_EQ(box.exists("kelvora-stopped.keys"), c.stopped);
  }
}

TEST(Resume, AChoiceStoppedFromTheMenuGoesOnAtTheScreenWhereItStopped) {
  kt::Sandbox box;
  box.copyData();
  // Riverside marked, F7 back to the menu, Esc out of the suite.
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter Left Enter Down Ins F7 Esc").status, 0);
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter Esc").status, 0);
  const std::string kept = box.read("kelvora-stopped.keys");
  const std::string end = "# kelvora2\nDown\nIns\n";
  ASSERT_GE(kept.size(), end.size());
  EXPECT_EQ(kept.substr(kept.size() - end.size()), end) << kept;
  auto result = kt::runSession(box, "kelvora", {"--resume", "kelvora-stopped.keys"}, "@screen resumed.txt F7 Esc");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(box.screen("resumed.txt").contains("You choosed only one of two the best alternatives"));
}

TEST(Resume, TheEscThatLeftTheMenuIsNotPlayed) {
  kt::Sandbox box;
  box.copyData();
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter Esc").status, 0);
  auto result = kt::runSession(box, "kelvora", {"--resume"}, "@screen menu.txt Esc");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(box.screen("menu.txt").contains("Main  View  Choice"));
  EXPECT_EQ(box.read("kelvora.keys").substr(box.read("kelvora.keys").find("# kelvhelp")),
            "# kelvhelp\nEnter\n# kelvora\nEsc\n");
}

TEST(Resume, InATerminalTheKeyboardTakesOverAtTheCut) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  box.copyData();
  box.write("cut.keys", "Enter\nLeft Enter\nDown\nIns\n");  // Riverside marked as the first
  kt::Tmux term("resume");
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && " + KELVORA_BIN_DIR +
                         "/kelvora --resume cut.keys; echo ended $?; sleep 60"));
  ASSERT_TRUE(term.shows("You choosed only one of two the best alternatives")) << term.pane();
  EXPECT_TRUE(term.press("Up", "Elm Court")) << term.pane();
  EXPECT_TRUE(term.press("IC", "You've choosed two alternatives")) << term.pane();
  EXPECT_TRUE(term.press("F7", "Main  View  Choice")) << term.pane();
  ASSERT_TRUE(term.press("Escape", "ended 0")) << term.pane();
  const std::string recorded = box.read("kelvora.keys");
  EXPECT_NE(recorded.find("# kelvora2\nDown\nIns\nUp\nIns\nF7\n# kelvora\nEsc\n"), std::string::npos) << recorded;
}

}  // namespace
