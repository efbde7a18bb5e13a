// The keys of a session on record: kelvora.keys repeats the session, --resume goes on with
// a script where it ends, and a plain start keeps an unfinished session's script.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc.h"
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
  // Cut after a step inside the comparison of Elm Court and Old Town: a resume plays a
  // recorded script up to its last step.
  std::size_t cut = keys.size() / 3;
  while (cut < keys.size() && keys[cut - 1].rfind("# step: ", 0) != 0) ++cut;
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

// The record as the choice finally went: a takeback line takes its voids off the events
// before it; the times and the takeback lines go.
std::string asItWent(const std::string& log) {
  std::vector<std::string> events;
  for (const std::string& line : linesOf(untimed(log))) {
    const std::size_t voids = line.find("\tvoids=");
    if (line.find("\ttakeback\t") == std::string::npos) {
      events.push_back(line);
      continue;
    }
    for (int n = std::stoi(line.substr(voids + 7)); n > 0 && !events.empty(); --n) events.pop_back();
  }
  return joined(events, 0, events.size());
}

// A screen without its notice row.
std::string beside(const kt::Screen& screen, int row) {
  std::string text;
  for (int r = 0; r < 25; ++r)
    if (r != row) text += screen.row(r) + "\n";
  return text;
}

// Take-backs in the middle of the choice, then the same keys again from the step taken
// back to: the files, the keys and the record as the choice went equal the session that
// never went back, and the screen where it lands is the one the step began on.
TEST_F(Recorded, TakenBackAndGivenAgainItEndsAsIfNeverTakenBack) {
  const struct {
    const char* after;  // the step after which the keys take back
    std::vector<std::string> keys;
    const char* notice;  // what the last take-back says
  } cases[] = {
      {"# step: Answer: Elm Court against Riverside, question 1", {"F5"}, " Answer taken back: Elm Court against Riverside, question 1 "},
      {"# step: Answer: Elm Court against Riverside, question 2", {"Bksp", "F5"}, " Answer taken back: Elm Court against Riverside, question 1 "},
      {"# step: Drop: Riverside, against Elm Court", {"Bksp"}, " Drop taken back: Riverside, against Elm Court "},
      // Back across the round: the ranking, the pair, the drop; the abolishing asked again.
      {"# step: Answer: Elm Court against Old Town, question 1", {"F5", "F5", "Bksp", "Bksp", "Bksp", "Bksp"}, " Drop taken back: Riverside, against Elm Court "},
      {"# step: Rank: Rent of Riverside", {"Bksp"}, " Rank taken back: Rent of Riverside "},
      {"# step: Mark: Elm Court", {"Bksp", "Bksp"}, " Mark taken back: Riverside "},
  };
  std::vector<std::size_t> marks;  // the lines after each mark
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i].rfind("# step: ", 0) == 0 || keys[i].rfind("# choice: ", 0) == 0) marks.push_back(i + 1);
  for (const auto& c : cases) {
    const auto at = std::find(keys.begin(), keys.end(), c.after);
    ASSERT_NE(at, keys.end()) << c.after;
    const std::size_t after = at - keys.begin() + 1;
    const std::size_t mark = std::find(marks.begin(), marks.end(), after) - marks.begin();
    ASSERT_GE(mark, c.keys.size());
    const std::size_t back = marks[mark - c.keys.size()];
    std::vector<std::string> script(keys.begin(), keys.begin() + after);
    script.insert(script.end(), c.keys.begin(), c.keys.end());
    script.push_back("@screen back.txt");
    script.insert(script.end(), keys.begin() + back, keys.end());
    std::vector<std::string> plain(keys.begin(), keys.begin() + back);
    plain.push_back("@screen plain.txt");
    plain.insert(plain.end(), keys.begin() + back, keys.end());

    kt::Sandbox box;
    box.copyData();
    auto result = kt::runSession(box, "kelvora", {}, joined(script, 0, script.size()));
    ASSERT_EQ(result.status, 0) << c.after << result.err;
    expectSameFiles(box);
    EXPECT_EQ(asItWent(box.read("kelvora.log")), untimed(original.read("kelvora.log"))) << c.after;
    EXPECT_EQ(kt::runSession(box, "kelvora", {"--report"}, "").out, kt::runSession(original, "kelvora", {"--report"}, "").out)
        << c.after;
    EXPECT_EQ(box.screen("back.txt").row(23).substr(0, std::string(c.notice).size()), c.notice) << c.after;
    kt::Sandbox again;
    again.copyData();
    ASSERT_EQ(kt::runSession(again, "kelvora", {}, joined(plain, 0, plain.size())).status, 0);
    EXPECT_EQ(beside(box.screen("back.txt"), 23), beside(again.screen("plain.txt"), 23)) << c.after;
  }
}

TEST(TakeBack, AtTheStartOfTheChoiceThereIsNothingToTakeBack) {
  kt::Sandbox box;
  box.copyData();
  auto result = kt::runSession(box, "kelvora", {}, "Enter Left Enter Bksp @screen start.txt F7 Esc");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(box.screen("start.txt").contains("Nothing to take back")) << box.screen("start.txt").row(23);
  EXPECT_EQ(box.read("kelvora.log").find("takeback"), std::string::npos);
}

// Where a resume stops playing a recorded script, and what the leaving line takes from it.
// The keys of the session are kept in memory too: a take-back needs no file.
TEST(TakeBack, WorksWithoutTheRecord) {
  kt::Sandbox box;
  box.copyData();
  auto result = kt::runSession(box, "kelvora", {}, "Enter Left Enter Down Ins Up Ins Bksp @screen back.txt F7 Esc",
                               {"KELVORA_LOG=off"});
  ASSERT_EQ(result.status, 0) << result.err;
  const kt::Screen back = box.screen("back.txt");
  EXPECT_TRUE(back.contains(" Mark taken back: Elm Court")) << back.row(23);
  EXPECT_TRUE(back.contains("You choosed only one of two the best alternatives"));
  EXPECT_FALSE(box.exists("kelvora.keys"));
  EXPECT_FALSE(box.exists("kelvora.log"));
}

TEST(Resume, ARecordedScriptIsPlayedUpToItsLastStep) {
  const std::string start = "# kelvhelp\nEnter\n# kelvora\nLeft\nEnter\n# choice: new\n";
  const std::string marked = start + "# kelvora2\nDown\nIns\n# step: Mark: Riverside\n";
  const struct {
    std::string keys, played;
    bool finished;
    std::string step;
  } cases[] = {
      {marked + "Up\nF7\n# kelvora\nEsc\n", marked, false, "Mark: Riverside"},  // what only left
      {start + "# kelvora2\nF7\n# kelvora\n\"y\"\n", start, false, ""},           // a choice without a step
      {marked + "Enter\n# finished: Riverside\n# kelvora\nEsc\n", marked + "Enter\n# finished: Riverside\n", true,
       "Mark: Riverside"},
      {"Enter Down Esc", "", false, ""},  // hand-written, played as a whole
  };
  for (const auto& c : cases) {
    const pc::ScriptMarks marks = pc::marks_of(c.keys);
    EXPECT_EQ(c.keys.substr(0, marks.end), c.played) << c.keys;
    EXPECT_EQ(marks.finished, c.finished) << c.keys;
    EXPECT_EQ(marks.step, c.step) << c.keys;
  }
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

constexpr const char* kStoppedLine = "Last choice stopped: kelvora --resume goes on with it";

TEST(Resume, AStartAfterAStoppedChoiceKeepsItsKeysAndSaysSo) {
  kt::Sandbox box;
  box.copyData();
  // The keys run out in the selection: the choice is left unfinished.
  EXPECT_EQ(kt::runSession(box, "kelvora", {}, "Enter Left Enter Down Ins").status, 3);
  const std::string stopped = box.read("kelvora.keys");
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter @screen start.txt Esc").status, 0);
  const std::string row = box.screen("start.txt").row(23);  // the last row inside the main window
  EXPECT_NE(row.find(kStoppedLine), std::string::npos) << row;
  EXPECT_EQ(box.read("kelvora-stopped.keys"), stopped.substr(0, stopped.rfind("# step: ")) + "# step: Mark: Riverside\n");
  // That session began no choice: the stopped one is still the last, and a start says so.
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter @screen again.txt Esc").status, 0);
  EXPECT_TRUE(box.screen("again.txt").contains(kStoppedLine));
  // A choice finished after it replaces the copy, and nothing is said.
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, fixture("choice.keys")).status, 0);
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter @screen after.txt Esc").status, 0);
  EXPECT_FALSE(box.screen("after.txt").contains(kStoppedLine));
  EXPECT_NE(box.read("kelvora-stopped.keys").find("# finished: Elm Court\n"), std::string::npos);
}

// A disk too full for the copy of the stopped choice: kelvora.keys stays as it was (this
// session records no keys), and the menu says so instead of promising a resume.
TEST(Resume, AStoppedChoiceThatCannotBeKeptIsNotCut) {
  kt::Sandbox box;
  box.copyData();
  std::string keys = "# The keys of a KELVORA session\n";
  while (keys.size() < 40000) keys += "# a long session before, kept whole\n";
  keys += "# kelvhelp\nEnter\n# kelvora\nLeft\nEnter\n# choice: new\n# kelvora2\nDown\nIns\n# step: Mark: Riverside\n";
  box.write("kelvora.keys", keys);
  kt::Limits full;
  full.fileSize = 16384;  // more than any other file of the session needs
  auto result = kt::runSession(box, "kelvora", {}, "Enter @screen start.txt Esc", {}, 20, full);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(box.read("kelvora.keys"), keys);
  EXPECT_FALSE(box.exists("kelvora-stopped.keys"));
  EXPECT_TRUE(box.screen("start.txt").contains("The stopped choice cannot be kept")) << box.screen("start.txt").row(23);
  EXPECT_FALSE(box.screen("start.txt").contains(kStoppedLine));
  // With room again, the next start keeps it.
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter Esc").status, 0);
  EXPECT_EQ(box.read("kelvora-stopped.keys"), keys);
}

TEST(Resume, AChoiceStoppedFromTheMenuGoesOnAtTheScreenWhereItStopped) {
  kt::Sandbox box;
  box.copyData();
  // Riverside marked, F7 back to the menu, Esc out of the suite.
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter Left Enter Down Ins F7 Esc").status, 0);
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter Esc").status, 0);
  const std::string kept = box.read("kelvora-stopped.keys");
  const std::string end = "# kelvora2\nDown\nIns\n# step: Mark: Riverside\n";
  ASSERT_GE(kept.size(), end.size());
  EXPECT_EQ(kept.substr(kept.size() - end.size()), end) << kept;
  // Without a file named the last choice is the kept one: kelvora.keys holds none.
  for (const std::vector<std::string>& resume : {std::vector<std::string>{"--resume", "kelvora-stopped.keys"}, std::vector<std::string>{"--resume"}}) {
    auto result = kt::runSession(box, "kelvora", resume, "@screen resumed.txt F7 Esc");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(box.screen("resumed.txt").contains("You choosed only one of two the best alternatives")) << resume.size();
  }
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
  EXPECT_NE(recorded.find("# kelvora2\nDown\nIns\n# step: Mark: Riverside\nUp\nIns\n# step: Mark: Elm Court\nF7\n# kelvora\nEsc\n"),
            std::string::npos)
      << recorded;
}

}  // namespace
