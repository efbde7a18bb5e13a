// kelvora3 run headless through key scripts on a small problem: four criteria and four
// flats. Alpha (1) is worse than Beta (2) on space and commute, Beta worse on rent and
// quiet; Gamma (3) is the best everywhere and Delta (4) the worst.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problems.h"
#include "session.h"

namespace {

constexpr const char* kCriteria = kt::kFourCriteria;
constexpr const char* kAlternatives =
    "Flat near the station\n\nAlpha\n\n1 2 3 1\n\n"
    "Loft by the river\n\nBeta\n\n2 1 1 2\n\n"
    "Villa on the hill\n\nGamma\n\n1 1 1 1\n\n"
    "Room over the garage\n\nDelta\n\n3 3 3 3\n\n";

using List = std::vector<int>;

List ranksOf(const List& list, int m) {
  List ranks(m, 0);
  for (std::size_t p = 0; p < list.size(); ++p) ranks[list[p]] = static_cast<int>(p) + 1;
  return ranks;
}

std::string rankText(int code, int a, int b, List la, List lb, int m = 4) {
  std::string text = std::to_string(code) + "\n" + std::to_string(a) + "\n" + std::to_string(b) + "\n";
  const List ra = ranksOf(la, m), rb = ranksOf(lb, m);
  la.resize(m, -1);
  lb.resize(m, -1);
  for (const List& list : {la, lb, ra, rb})
    for (int v : list) text += std::to_string(v) + "\n";
  return kt::dos(text);
}

std::string choice(int a, int b) { return kt::dos("0\n" + std::to_string(a) + "\n" + std::to_string(b) + "\n"); }

std::string namesIn(const std::string& file) {
  std::string names;
  for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"})
    if (file.find(std::string("\r\n\r\n") + name + "\r\n") != std::string::npos) names += std::string(name) + " ";
  return names;
}

// A window rows: normal, under the bar, ranked, ranked under the bar; B's normal row and its bar.
constexpr uint8_t kA = 0x17, kABar = 0x71, kRed = 0x74, kRedBar = 0x47, kB = 0x71, kBBar = 0x17;
constexpr uint8_t kWarning = 0x87, kMessageLine = 0x17;

class Kelvora3 : public ::testing::Test {
 protected:
  void SetUp() override {
    box.write("kelvattr.dat", kt::dos(kCriteria));
    box.write("kelvalt1.dat", kt::dos(kAlternatives));
    box.write("ke_choice", choice(1, 2));
  }
  kt::RunResult run(const std::string& script) {
    auto result = kt::runSession(box, "kelvora3", {}, script);
    EXPECT_EQ(result.status, 0) << script << "\n" << result.err;
    return result;
  }
  kt::Screen screen(const std::string& name) { return box.screen(name); }
  // The colour of criterion c's row in the A window (left) or the B window.
  static uint8_t rowColour(const kt::Screen& s, bool inA, int c) { return s.attr[5 + c][inA ? 16 : 48]; }
  static std::string rankRow(const kt::Screen& s, bool inA) { return s.text(19, inA ? 17 : 57, 12); }
  kt::Sandbox box;
};

TEST_F(Kelvora3, EndingsWriteTheRankFile) {
  struct {
    const char* script;
    std::string written;
  } const cases[] = {
      {"F10 \"n\"", rankText(0, 1, 2, {1, 2}, {0, 3})},
      {"F10 \"Y\"", rankText(0, 1, 2, {1, 2}, {0, 3})},
      // the user's order first, the system's after it
      {"Down Down Ins Up Ins Right Down Down Ins F10 \"n\"", rankText(0, 1, 2, {2, 1}, {3, 0})},
      {"\"3\" \"2\" Right \"4\" F7", rankText(1, 1, 2, {2, 1}, {3})},
      {"\"3\" \"3\" Ins F7", rankText(1, 1, 2, {2}, {})},  // ranked once
      {"F10 \"y\" Down Del F10 \"n\"", rankText(0, 1, 2, {2, 1}, {0, 3})},
      // the key that answers warning 1 does nothing else
      {"Ins Ins Right Ins F7", rankText(1, 1, 2, {}, {0})},
      {"Right Up Ins F7", rankText(1, 1, 2, {}, {3})},  // Up on the first row goes to the last
      {"Right Right Down Down Down Down Ins F7", rankText(1, 1, 2, {}, {0})},
      {"Left Down Ins Right Left Down Ins F7", rankText(1, 1, 2, {1, 2}, {})},
      {"F5 F7", rankText(1, 1, 2, {1, 2}, {0, 3})},
      {"F5 Del Down Del Down Del Right Up Up Del F7", rankText(1, 1, 2, {}, {3})},
      {"\"0\" \"9\" \"5\" Esc \"x\" F7", rankText(1, 1, 2, {}, {})},  // no such criteria
  };
  for (const auto& c : cases) {
    run(c.script);
    EXPECT_EQ(box.read("ke_rank.dat"), c.written) << c.script;
    EXPECT_EQ(namesIn(box.read("kelvalt1.dat")), "Alpha Beta Gamma Delta ") << c.script;
  }
}

TEST_F(Kelvora3, StartScreenShowsBothSides) {
  run("@screen start F7");
  const kt::Screen s = screen("start");
  EXPECT_EQ(s.text(0, 1, 79), "3 Probl Alt_Crit_Devlp Alt_Est Alt_SelectCRIT_RANK Alt_Comp Status New_Set Goal");
  EXPECT_EQ(s.attr[0][42], 0x47);
  EXPECT_EQ(s.text(5, 2, 4), "Rent");
  EXPECT_EQ(s.text(8, 13, 1), "4") << "the key digits";
  EXPECT_EQ(s.text(7, 16, 5), "long ") << "Alpha's commute";
  EXPECT_EQ(s.text(7, 44, 2), " 3") << "and its grade";
  EXPECT_EQ(s.text(5, 48, 4), "fair") << "Beta's rent";
  EXPECT_EQ(rowColour(s, true, 0), kABar);
  EXPECT_EQ(rowColour(s, true, 1), kA);
  EXPECT_EQ(rowColour(s, false, 0), kB);
  EXPECT_TRUE(s.contains(" F1-Help  F2-Expand  F3-Status  F4 -Command  F5-Auto   F7-Menu    F10-continue"));
  EXPECT_TRUE(s.contains("Give the numbers from most important"));
  EXPECT_TRUE(s.row(22).starts_with("  If it is too difficult task for You-don't worry, just press key F5 or F10."));
  EXPECT_EQ(s.attr[22][79], 0x17);
}

TEST_F(Kelvora3, RankedRowsAndListsFollowTheKeys) {
  run("Down Ins @screen ins Down Ins @screen two Up Del @screen del F5 @screen auto "
      "Right @screen right Up @screen up Del @screen bdel F7");
  const kt::Screen ins = screen("ins"), two = screen("two"), del = screen("del"), automatic = screen("auto");
  const kt::Screen right = screen("right"), up = screen("up"), bdel = screen("bdel");
  EXPECT_EQ(rowColour(ins, true, 1), kRedBar);
  EXPECT_EQ(rankRow(ins, true), " 2          ");
  EXPECT_EQ(rowColour(two, true, 1), kRed);
  EXPECT_EQ(rowColour(two, true, 2), kRedBar);
  EXPECT_EQ(rankRow(two, true), " 2 3        ");
  EXPECT_EQ(rowColour(del, true, 1), kABar);
  EXPECT_EQ(rowColour(del, true, 2), kRed);
  EXPECT_EQ(rankRow(del, true), " 3          ");
  EXPECT_EQ(rankRow(automatic, true), " 3 2        ");
  EXPECT_EQ(rankRow(automatic, false), " 1 4        ");
  EXPECT_EQ(rowColour(automatic, true, 1), kRedBar);
  EXPECT_EQ(rowColour(automatic, false, 0), kRed);
  EXPECT_EQ(rowColour(automatic, false, 3), kRed);
  EXPECT_EQ(rowColour(automatic, false, 1), kB);
  EXPECT_EQ(rowColour(right, true, 1), kRed) << "the bar has left A";
  EXPECT_EQ(rowColour(right, false, 1), kBBar);
  EXPECT_EQ(rowColour(up, false, 0), kRedBar);
  EXPECT_EQ(rowColour(up, false, 1), kB);
  EXPECT_EQ(rowColour(bdel, false, 0), kBBar);
  EXPECT_EQ(rankRow(bdel, false), " 4          ");
  EXPECT_EQ(rankRow(bdel, true), " 3 2        ");
}

TEST_F(Kelvora3, WarningsOnTheMessageLine) {
  run("\"1\" @screen digit Down @screen cleared Up Ins @screen ins Enter @screen answered "
      "F10 \"y\" @screen again F7");
  const kt::Screen digit = screen("digit");
  EXPECT_EQ(digit.text(23, 1, 77), "WARNING! This value is better than value of next door alternative.Press ENTER");
  EXPECT_EQ(digit.attr[23][1], kWarning);
  EXPECT_EQ(rowColour(digit, true, 0), kABar) << "the cursor stays";
  const kt::Screen cleared = screen("cleared");
  EXPECT_EQ(cleared.row(23), std::string(80, ' '));
  EXPECT_EQ(cleared.attr[23][1], kMessageLine);
  EXPECT_EQ(screen("ins").text(23, 1, 76), "WARNING! Value is equal or better than value of next alternative.Press ENTER");
  EXPECT_EQ(screen("answered").row(23), std::string(80, ' '));
  const kt::Screen again = screen("again");
  EXPECT_EQ(again.text(23, 1, 21), " Press any key,please");
  EXPECT_EQ(again.attr[23][1], 0x07);
  EXPECT_EQ(rankRow(again, true), " 2 3        ") << "F10 completed the lists";
}

TEST_F(Kelvora3, DominatedAlternativeIsAbolished) {
  struct {
    int a, b;
    const char* warning;
    std::string written;
    const char* names;
  } const cases[] = {
      {1, 3, " WARNING !!!  Alternative B definitely BETTER than alt A. Press ENTER",
       rankText(10, 1, 3, {1, 2}, {}), "Beta Gamma Delta "},
      {3, 4, "WARNING !!!  Alternative A definitely BETTER than alt B. Press ENTER",
       rankText(10, 3, 4, {}, {0, 1, 2, 3}), "Alpha Beta Gamma "},
  };
  for (const auto& c : cases) {
    box.write("kelvalt1.dat", kt::dos(kAlternatives));
    box.write("ke_choice", choice(c.a, c.b));
    run("@screen warning Enter");
    const kt::Screen s = screen("warning");
    EXPECT_EQ(s.text(23, 0, 69).substr(0, std::string(c.warning).size()), c.warning) << c.a;
    EXPECT_EQ(s.attr[23][2], kWarning);
    EXPECT_EQ(box.read("ke_rank.dat"), c.written) << c.a;
    EXPECT_EQ(namesIn(box.read("kelvalt1.dat")), c.names) << c.a;
  }
}

TEST_F(Kelvora3, InfoWindows) {
  struct {
    const char* script;
    const char* expected;
  } const cases[] = {
      {"F3", " You are to rank disadvantages of two alternatives"},
      {"Down Ins Down Ins F3", "You've ranked only one of two the best alternatives"},
      {"F5 F3", " You have finished ranking of disadvantages "},
      {"F4", " INS     - for ranking criteria. Put curcor on position"},
      {"Down F2", " Living area"},
      {"F1", "DISADVANTAGES: the pair is shown side by side"},  // the help page of this stage
  };
  box.copyData({"help.dat"});
  for (const auto& c : cases) {
    run(std::string(c.script) + " @screen info Esc F7");
    EXPECT_TRUE(screen("info").contains(c.expected)) << c.script;
  }
  run("Right F2 @screen left Esc F7");
  const auto at = screen("left").find(" Monthly rent");
  ASSERT_TRUE(at) << "the criterion is shown over the A window";
  EXPECT_LT(at->second, 47);
}

TEST_F(Kelvora3, TenthCriterionHasTheKeyZero) {
  std::string criteria;
  for (int c = 1; c <= 10; ++c) criteria += "About " + std::to_string(c) + "\n\nC" + std::to_string(c) + "\n\ngood\nbad\n" + (c < 10 ? "\n" : "");
  box.write("kelvattr.dat", kt::dos(criteria));
  box.write("kelvalt1.dat", kt::dos("First\n\nOne\n\n1 1 1 1 1 1 1 1 1 2\n\nSecond\n\nTwo\n\n1 1 1 1 1 1 1 1 2 1\n\n"));
  run("@screen keys \"0\" Right \"9\" F7");
  EXPECT_EQ(screen("keys").text(14, 13, 1), "0");
  EXPECT_EQ(box.read("ke_rank.dat"), rankText(1, 1, 2, {9}, {8}, 10));
}

TEST_F(Kelvora3, GradesAreComparedOnlyWhereBothLinesHaveThem) {
  box.write("kelvalt1.dat", kt::dos("Short line\n\nAlpha\n\n1 x\n\nFull line\n\nBeta\n\n2 1 1 2\n\n"));
  run("@screen junk F10 \"n\"");
  EXPECT_TRUE(screen("junk").contains("Alpha"));
  EXPECT_EQ(box.read("ke_rank.dat"), rankText(0, 1, 2, {1}, {0}));
}

TEST_F(Kelvora3, PairItCannotUseReturnsToTheMenu) {
  struct {
    const char* choiceFile;  // nullptr: missing
    int a, b;                // the pair written back
    const char* reason;
  } const cases[] = {
      {nullptr, 0, 0, "KE_CHOICE is missing or unreadable"},
      {"0\n2\n2\n", 2, 2, "does not name two different alternatives"},
      {"0\n1\n9\n", 1, 9, "does not name two different alternatives"},
      {"0\n0\n1\n", 0, 1, "does not name two different alternatives"},
      {"junk\n", 0, 0, "does not name two different alternatives"},
  };
  for (const auto& c : cases) {
    if (c.choiceFile)
      box.write("ke_choice", kt::dos(c.choiceFile));
    else
      std::filesystem::remove(box.path("ke_choice"));
    run("@screen refused Enter");
    EXPECT_TRUE(screen("refused").contains(c.reason)) << c.a << "," << c.b;
    EXPECT_EQ(box.read("ke_rank.dat"), rankText(1, c.a, c.b, {}, {})) << c.a << "," << c.b;
    EXPECT_EQ(namesIn(box.read("kelvalt1.dat")), "Alpha Beta Gamma Delta ");
  }
}

}  // namespace
