// kelvora5 run headless on a small problem: four criteria, three flats. Alpha (1) is
// better on rent and quiet, Beta (2) on space and commute, so neither dominates.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "problems.h"
#include "session.h"

namespace {

constexpr const char* kCriteria = kt::kFourCriteria;
constexpr const char* kAlternatives =
    "Flat near the station\n\nAlpha\n\n1 2 3 1\n\n"
    "Loft by the river\n\nBeta\n\n2 1 1 2\n\n"
    "Cottage out of town\n\nGamma\n\n3 3 3 3\n\n";

using List = std::vector<int>;

List padded(List list) {
  list.resize(4, -1);
  return list;
}

List ranksOf(const List& list) {
  List ranks(4, 0);
  for (std::size_t p = 0; p < list.size(); ++p) ranks[list[p]] = static_cast<int>(p) + 1;
  return ranks;
}

// Alpha's disadvantages are space and commute, Beta's rent and quiet.
const List kLA{1, 2}, kLB{0, 3};

std::string rankText(int code, int a, int b, const List& la, const List& lb, const List& ra = ranksOf(kLA),
                     const List& rb = ranksOf(kLB)) {
  std::string text = std::to_string(code) + "\n" + std::to_string(a) + "\n" + std::to_string(b) + "\n";
  for (const List& list : {padded(la), padded(lb), ra, rb})
    for (int v : list) text += std::to_string(v) + "\n";
  return kt::dos(text);
}

std::string namesIn(const std::string& file) {
  std::string names;
  for (const char* name : {"Alpha", "Beta", "Gamma"})
    if (file.find(std::string("\r\n\r\n") + name + "\r\n") != std::string::npos) names += std::string(name) + " ";
  return names;
}

class Comparison : public ::testing::Test {
 protected:
  void SetUp() override {
    box.write("kelvattr.dat", kt::dos(kCriteria));
    box.write("kelvalt1.dat", kt::dos(kAlternatives));
    box.write("ke_rank.dat", rankText(0, 1, 2, kLA, kLB));
  }
  kt::RunResult run(const std::string& script) {
    auto result = kt::runSession(box, "kelvora5", {}, script);
    EXPECT_EQ(result.status, 0) << result.err;
    return result;
  }
  kt::Screen screen(const std::string& name) { return box.screen(name); }
  kt::Sandbox box;
};

struct Ending {
  const char* name;
  std::string rankFile;  // as the stage finds it
  const char* script;
  std::string written;   // ke_rank.dat afterwards
  const char* names;     // the alternatives left in kelvalt1.dat
};
void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }


const std::string kUsual = rankText(0, 1, 2, kLA, kLB);

class Endings : public Comparison, public ::testing::WithParamInterface<Ending> {};

TEST_P(Endings, WriteTheirCodeThePairAndTheTable) {
  const Ending& c = GetParam();
  box.write("ke_rank.dat", c.rankFile);
  run(c.script);
  EXPECT_EQ(box.read("ke_rank.dat"), c.written);
  EXPECT_EQ(namesIn(box.read("kelvalt1.dat")), c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Kelvora5, Endings,
    ::testing::Values(
        Ending{"WinnerKeepsBoth", kUsual, "Enter Enter \"n\"", kUsual, "Alpha Beta Gamma "},
        Ending{"WinnerAbolishesB", kUsual, "Enter Enter Space", rankText(0, 1, 2, kLA, kLB), "Alpha Gamma "},
        // Beta is proven: the pair is exchanged, Alpha goes, and Beta becomes number 1
        Ending{"BProvenAbolishesTheFirst", kUsual, "Right Enter Right Enter Enter",
               rankText(0, 1, 2, kLB, kLA), "Beta Gamma "},
        Ending{"NoProofThenBOverA", kUsual, "Right Enter Up Enter \"1\" \"n\" \"y\" Enter Enter \"n\"",
               rankText(0, 2, 1, kLB, kLA), "Alpha Beta Gamma "},
        Ending{"NoProofDeclined", kUsual, "Right Enter Up Enter \"1\" \"n\" \"n\" \"n\"", kUsual,
               "Alpha Beta Gamma "},
        Ending{"HardToSayMadeEqual", kUsual, "Up Enter \"1\" \"y\" Enter \"n\"", kUsual, "Alpha Beta Gamma "},
        Ending{"DecomposeReturnsToTheMenu", kUsual, "Up Enter \"2\" \"y\"", rankText(1, 1, 2, kLA, kLB),
               "Alpha Beta Gamma "},
        Ending{"DecomposeDeclinedGoesOn", kUsual, "Up Enter \"x\" \"2\" \"n\" Enter Enter \"n\"", kUsual,
               "Alpha Beta Gamma "},
        Ending{"F7ReturnsToTheMenu", kUsual, "Right F7", rankText(1, 1, 2, kLA, kLB), "Alpha Beta Gamma "},
        Ending{"BothCoveredNoWinner", kUsual, "Down Enter Down Enter Enter", kUsual, "Alpha Beta Gamma "},
        Ending{"F10PutsBackABetter", kUsual, "Right F10 Enter Enter \"n\"", kUsual, "Alpha Beta Gamma "},
        Ending{"EscAndF5AreIgnored", kUsual, "Esc F5 Enter Esc F5 Enter \"n\"", kUsual, "Alpha Beta Gamma "},
        Ending{"SystemError", rankText(0, 1, 2, {1}, kLB), "Enter Enter", rankText(1, 1, 2, {1}, kLB),
               "Alpha Beta Gamma "},
        Ending{"BothListsEmptyAskNothing", rankText(0, 1, 2, {}, {}), "", rankText(0, 1, 2, {}, {}),
               "Alpha Beta Gamma "},
        Ending{"OneListEmptyAsksNothing", rankText(0, 1, 2, {}, kLB), "", rankText(0, 1, 2, {}, kLB),
               "Alpha Beta Gamma "},
        Ending{"PairOutsideTheTable", rankText(0, 1, 5, kLA, kLB), "Enter", rankText(1, 1, 5, kLA, kLB),
               "Alpha Beta Gamma "},
        Ending{"CriterionOutsideTheProblem", rankText(0, 1, 2, {1, 7}, kLB), "Enter",
               rankText(1, 1, 2, {1, 7}, kLB), "Alpha Beta Gamma "},
        Ending{"CriterionTwice", rankText(0, 1, 2, kLA, {0, 2}), "Enter", rankText(1, 1, 2, kLA, {0, 2}),
               "Alpha Beta Gamma "}),
    [](const auto& info) { return std::string(info.param.name); });

// With two alternatives, the abolition leaves one and the pair (1, 1).
TEST_F(Comparison, TwoAlternativesLeaveOnePair) {
  box.write("kelvalt1.dat", kt::dos("Flat near the station\n\nAlpha\n\n1 2 3 1\n\nLoft by the river\n\nBeta\n\n2 1 1 2\n\n"));
  run("Enter Enter \"y\"");
  EXPECT_EQ(box.read("ke_rank.dat"), rankText(0, 1, 1, kLA, kLB));
  EXPECT_EQ(namesIn(box.read("kelvalt1.dat")), "Alpha ");
}

TEST_F(Comparison, QuestionShowsBothSituationsAndTheAnswer) {
  run("@screen first.txt Right @screen right.txt Down @screen down.txt Up @screen up.txt F7");
  auto first = screen("first.txt");
  // Alpha's situation carries its own grade on space (2, medium), Beta's on rent (2, fair).
  EXPECT_EQ(first.text(9, 5, 6), "medium");
  EXPECT_EQ(first.text(9, 32, 1), "2");
  EXPECT_EQ(first.attr[9][5], 0x74);   // A's own disadvantage in red on light grey
  EXPECT_EQ(first.attr[8][5], 0x71);   // B's, in blue on light grey
  EXPECT_EQ(first.text(8, 43, 4), "fair");
  EXPECT_EQ(first.attr[8][43], 0x74);
  EXPECT_EQ(first.text(10, 43, 5), "short");  // the ideal grade
  EXPECT_TRUE(first.contains("Compare two reference alternatives and choose the best one."));
  EXPECT_TRUE(first.contains(" F1-Help  F2-Expand  F3-Status  F4 -Command F5 -Back   F7-Menu    F10-continue"));
  struct {
    const char* file;
    const char* text;
    int column;
  } const answers[] = {{"first.txt", " I prefer this object ", 8},
                       {"right.txt", " I prefer this object ", 43},
                       {"down.txt", " It's seems these objects almost equivalent ", 13},
                       {"up.txt", " It's difficult to give some definite answer ", 13}};
  for (const auto& a : answers) {
    auto s = screen(a.file);
    EXPECT_EQ(s.text(21, a.column, static_cast<int>(std::string(a.text).size())), a.text) << a.file;
    EXPECT_EQ(s.attr[21][a.column], 0x74) << a.file;
  }
}

TEST_F(Comparison, WinnerScreenNamesTheBest) {
  run("Enter Enter @screen winner.txt \"n\"");
  auto s = screen("winner.txt");
  EXPECT_TRUE(s.contains(" Compare two alternatives.Your choice - THE BEST is "));
  EXPECT_EQ(s.text(20, 63, 5), "Alpha");
  EXPECT_EQ(s.attr[20][63], 0x74);
  EXPECT_TRUE(s.contains(" Would You like to abolish the worst alternative (y/n)?"));
  EXPECT_TRUE(s.contains("Flat near the station"));  // the full records
  EXPECT_TRUE(s.contains("Loft by the river"));
}

TEST_F(Comparison, NoProofOffersTheOtherDirectionThenAsksAfresh) {
  run("Right Enter Up Enter \"1\" \"n\" @screen offer.txt \"y\" @screen again.txt F7");
  EXPECT_TRUE(screen("offer.txt").contains(" We can't prove that A > B. Would You like try B > A (y,n)"));
  auto again = screen("again.txt");
  EXPECT_EQ(again.text(21, 8, 22), " I prefer this object ");
  EXPECT_EQ(again.text(8, 5, 4), "fair");  // Beta is on the left now, with its rent
  EXPECT_EQ(box.read("ke_rank.dat"), rankText(1, 2, 1, kLB, kLA));
}

TEST_F(Comparison, HardToSayDialogs) {
  run("Up Enter @screen reasons.txt \"x\" @screen careful.txt \"1\" @screen equal.txt \"n\" "
      "F3 @screen status.txt Esc F7");
  EXPECT_TRUE(screen("reasons.txt").contains(" 2 - Meaning of some criteria not very clear. Press 1 or 2"));
  EXPECT_TRUE(screen("careful.txt").contains(" Be careful,please.Press 1 or 2 "));
  EXPECT_TRUE(screen("equal.txt").contains(" almost equal in some meaning ? (y,n) "));
  // Kept as hard to say, the answer moved on in B's list only.
  auto status = screen("status.txt");
  EXPECT_TRUE(status.contains("STATUS OF STEADY-STATE"));
  EXPECT_EQ(status.text(5, 2, 41), " To this moment You have done 0 disadvant");  // pA
  EXPECT_EQ(status.text(7, 2, 41), " To this moment You have done 1 disadvant");  // pB
}

TEST_F(Comparison, PopUpsAndHelpLeaveTheQuestionAsItWas) {
  box.copyData({"help.dat"});
  run("Right @screen before.txt F2 @screen expand.txt Esc @screen after.txt F1 Enter @screen help.txt "
      "F4 @screen commands.txt Esc F7");
  auto expand = screen("expand.txt");
  EXPECT_TRUE(expand.contains("First alternative description"));
  EXPECT_TRUE(expand.contains("Flat near the station"));
  EXPECT_TRUE(expand.contains("Loft by the river"));
  auto before = screen("before.txt");
  for (const char* file : {"after.txt", "help.txt"}) {
    auto after = screen(file);
    for (int r = 0; r < 25; ++r) {
      EXPECT_EQ(after.row(r), before.row(r)) << file << " row " << r;
      EXPECT_EQ(after.attr[r], before.attr[r]) << file << " row " << r;
    }
    EXPECT_EQ(after.cursorRow, before.cursorRow) << file;
    EXPECT_EQ(after.cursorColumn, before.cursorColumn) << file;
  }
  EXPECT_TRUE(screen("commands.txt").contains(" ENTER   - to fix Your choice."));
}

TEST_F(Comparison, EndingMessagesAtTheCursor) {
  struct {
    std::string rankFile;
    const char* script;
    const char* message;  // its start: at the cursor, it wraps
  } const cases[] = {
      {rankText(0, 1, 2, {1}, kLB), "Enter @screen message.txt Enter", "SYSTEM ERROR! Pass the protocol to me,pleas"},
      {kUsual, "Down Enter Down Enter @screen message.txt Enter", "WARNING! It seems that You are prefering no"},
  };
  for (const auto& c : cases) {
    box.write("ke_rank.dat", c.rankFile);
    run(c.script);
    EXPECT_TRUE(screen("message.txt").contains(c.message)) << c.message;
  }
}

TEST_F(Comparison, UnusableRankFilesAreReported) {
  struct {
    const char* file;  // nullptr: no rank file
    const char* message;
  } const cases[] = {{nullptr, "Can not read rank file"},
                     {"0\n3\n1\n-5\n", "does not fit the problem"}};
  for (const auto& c : cases) {
    std::filesystem::remove(box.path("ke_rank.dat"));
    if (c.file) box.write("ke_rank.dat", kt::dos(c.file));
    run("@screen refused.txt Enter");
    EXPECT_TRUE(screen("refused.txt").contains(c.message)) << c.message;
    EXPECT_EQ(box.read("ke_rank.dat").substr(0, 3), "1\r\n") << c.message;
  }
}

TEST_F(Comparison, AnUnreadableWorkingSetIsNotReplaced) {
  std::filesystem::remove(box.path("kelvalt1.dat"));
  run("Enter");
  EXPECT_FALSE(box.exists("kelvalt1.dat"));
  EXPECT_EQ(box.read("ke_rank.dat"), rankText(1, 1, 2, kLA, kLB));
}

TEST_F(Comparison, ChangingAssessmentsRunsTheAdjustmentAndRereadsTheTable) {
  box.write("ke_choice", kt::dos("0\n1\n2\n"));
  run("Right Enter Up Enter \"1\" \"n\" \"n\" @screen change.txt \"y\" Down \"+\" Esc \"y\"");
  EXPECT_TRUE(screen("change.txt").contains("  Would You like to change some assessments now? (y/n) "));
  const std::string table = box.read("kelvalt1.dat");
  EXPECT_NE(table.find("Alpha\r\n\r\n1 1 3 1\r\n"), std::string::npos) << table;
  EXPECT_EQ(box.read("ke_rank.dat"), kUsual);
}

}  // namespace
