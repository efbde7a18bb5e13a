// The real kelvora beside stand-in stage programs that write the exchange files from a plan
// and log that they ran.

#include <gtest/gtest.h>

#include <ostream>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "session.h"

namespace fs = std::filesystem;

namespace {

// Each stand-in logs its command line; a stage takes the next line of plan.<name>
// ("code first second") and writes its exchange file with it. kelvora3 also rewrites the
// working set, as it does when it abolishes an alternative.
constexpr const char* kStandIn = R"(#!/bin/sh
name=$(basename "$0")
echo "$name${1:+ $1}" >> log
plan="plan.$name"
[ -s "$plan" ] || exit 0
set -- $(head -n 1 "$plan")
sed -i 1d "$plan"
case "$name" in
  kelvora2) printf '%s\r\n%s\r\n%s\r\n' "$1" "${2:-1}" "${3:-2}" > ke_choice ;;
  kelvora3) printf '%s\r\n%s\r\n%s\r\n' "$1" "${2:-1}" "${3:-2}" > ke_rank.dat
            printf 'abolished\r\n' > kelvalt1.dat ;;
  kelvora5) printf '%s\r\n%s\r\n%s\r\n' "$1" "${2:-1}" "${3:-2}" > ke_rank.dat ;;
esac
)";

const std::vector<std::string> kStages{"kelvhelp", "kelvora1", "kelvor02", "kelvora2", "kelvora3", "kelvora4", "kelvora5"};

class Kelvora : public ::testing::Test {
 protected:
  void SetUp() override {
    box.copyData();
    fs::copy_file(fs::path(KELVORA_BIN_DIR) / "kelvora", box.path("kelvora"));
    for (const auto& name : kStages) {
      box.write(name, kStandIn);
      fs::permissions(box.path(name), fs::perms::owner_all);
    }
  }
  kt::RunResult run(const std::string& script, const std::map<std::string, std::string>& plans = {}) {
    for (const auto& [stage, lines] : plans) box.write("plan." + stage, lines);
    // runSession starts a program of the build's bin folder; this one lies in the sandbox.
    return kt::runSession(box, fs::relative(box.path("kelvora"), KELVORA_BIN_DIR).string(), {}, script);
  }
  kt::Screen screen(const std::string& name) { return box.screen(name); }
  kt::Sandbox box;
};

// Keys on the bar: Main has six items, View two, Choice two.
constexpr const char* kStart = "Left Enter ";     // 769
constexpr const char* kContinue = "Left Down Enter ";  // 770

struct SessionCase {
  const char* name;
  std::string keys;
  std::map<std::string, std::string> plans;
  const char* log;  // after "kelvhelp 00000"
  bool restored;    // kelvalt1.dat is the master set again (else the last stage's)
};

// Test listings name a case by its words, not by its bytes.
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

class Sequencing : public Kelvora, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(Sequencing, StagesRunAsTheirCodesSay) {
  const auto& c = GetParam();
  auto result = run(c.keys + " Esc", c.plans);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(box.read("log"), std::string("kelvhelp 00000\n") + c.log);
  const std::string working = box.read("kelvalt1.dat");
  EXPECT_EQ(working == "abolished\r\n", !c.restored) << working.substr(0, 40);
  if (c.restored) {
    EXPECT_EQ(working, box.read("kelvalt.dat")) << "a copy of the master set";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Menu, Sequencing,
    ::testing::Values(
        SessionCase{"NothingChosen", "", {}, "", true},
        SessionCase{"StartStopsAtSelection", kStart, {{"kelvora2", "1\n"}}, "kelvora2\n", true},
        SessionCase{"StartWithOneLeft", kStart, {{"kelvora2", "10 0 0\n"}}, "kelvora2\n", true},
        SessionCase{"WholeCycleToTheWinner", kStart,
                    {{"kelvora2", "0\n10 0 0\n"}, {"kelvora3", "0\n"}, {"kelvora5", "0\n"}},
                    "kelvora2\nkelvora3\nkelvora5\nkelvora2\n", true},
        SessionCase{"RankingRemovesOneSoNoComparison", kStart,
                    {{"kelvora2", "0\n1\n"}, {"kelvora3", "10\n"}}, "kelvora2\nkelvora3\nkelvora2\n", false},
        SessionCase{"RankingStops", kStart, {{"kelvora2", "0\n"}, {"kelvora3", "1\n"}}, "kelvora2\nkelvora3\n", false},
        SessionCase{"ComparisonStops", kStart, {{"kelvora2", "0\n"}, {"kelvora3", "0\n"}, {"kelvora5", "1\n"}},
                    "kelvora2\nkelvora3\nkelvora5\n", false},
        SessionCase{"TwoRoundsThenStop", kStart,
                    {{"kelvora2", "0\n5\n1\n"}, {"kelvora3", "0\n0\n"}, {"kelvora5", "0\n10\n"}},
                    "kelvora2\nkelvora3\nkelvora5\nkelvora2\nkelvora3\nkelvora5\nkelvora2\n", false},
        SessionCase{"ContinueStartsAtRanking", kContinue, {{"kelvora3", "1\n"}}, "kelvora3\n", false},
        // the pair 3, 1 does not end the program: the bar comes back on its last item
        SessionCase{"FirstOfThePairIsThree", std::string(kStart) + "Enter", {{"kelvora2", "1 3 1\n1 3 1\n"}},
                    "kelvora2\nkelvora2\n", true},
        SessionCase{"ViewersAndAdjustment", "Right Enter Down Enter Left Down Down Enter",
                    {}, "kelvora1\nkelvor02\nkelvora4\n", true},
        SessionCase{"ItemsWithoutAction", "Enter Down Enter Down Down Enter Down Enter Right Left Down F1",
                    {}, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Kelvora, StageThatCannotStartReturnsToTheMenu) {
  fs::remove(box.path("kelvora3"));
  box.write("ke_rank.dat", kt::dos("0\n1\n2\n"));  // an earlier run's file means nothing now
  auto result = run(std::string(kStart) + "@screen failed.txt Space @screen back.txt Esc", {{"kelvora2", "0\n"}});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(box.read("log"), "kelvhelp 00000\nkelvora2\n");
  EXPECT_NE(result.err.find("EXEC failed\nkelvora3: not found beside kelvora or on PATH\n"), std::string::npos) << result.err;
  EXPECT_TRUE(screen("failed.txt").contains("EXEC failed")) << "the message stays until a key";
  EXPECT_EQ(screen("back.txt").text(0, 0, 18), "Main  View  Choice");
}

// A program that reads its line of the script itself, as a file: the session goes on after
// that line.
TEST_F(Kelvora, AProgramThatReadsTheScriptItselfTakesItsLine) {
  box.write("kelvora1", "#!/bin/sh\nread -r line\necho \"$line\" > taken\n");
  fs::permissions(box.path("kelvora1"), fs::perms::owner_all);
  auto result = run("Right Enter\nfrom the viewer\n@screen menu.txt Esc");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(box.read("taken"), "from the viewer\n");
  EXPECT_EQ(screen("menu.txt").text(0, 0, 18), "Main  View  Choice");
}

// A program of another make that leaves a process running, which holds what it inherited:
// the session goes on once the program itself has ended.
TEST_F(Kelvora, AProgramThatLeavesAProcessRunningHasEndedWhenItHasEnded) {
  box.write("kelvora1", "#!/bin/sh\nsleep 60 >sleep.out 2>&1 <&- &\necho $! > sleep.pid\n");
  fs::permissions(box.path("kelvora1"), fs::perms::owner_all);
  auto result = run("Right Enter @screen menu.txt Esc");
  if (const std::string pid = box.read("sleep.pid"); !pid.empty()) kill(std::stoi(pid), SIGKILL);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(screen("menu.txt").text(0, 0, 18), "Main  View  Choice");
}

TEST_F(Kelvora, QuitDialog) {
  auto stay = run("Up Enter @screen ask.txt \"Y\" @screen ok.txt Space @screen menu.txt Esc");
  EXPECT_EQ(stay.status, 0) << stay.err;
  EXPECT_TRUE(screen("ask.txt").contains(" Would You like to continue ? (y/n) "));
  EXPECT_TRUE(screen("ok.txt").contains(" O.K. We are continue. Press any key,please. "));
  EXPECT_EQ(screen("menu.txt").text(0, 0, 4), "Main");

  for (const char* key : {"\"n\"", "Enter", "\"q\""}) {
    fs::remove(box.path("after.txt"));
    auto leave = run(std::string("Up Enter ") + key + " @screen after.txt Esc");
    EXPECT_EQ(leave.status, 0) << key << leave.err;
    EXPECT_FALSE(box.exists("after.txt")) << key << ": the program ended at the answer";
  }
}

TEST_F(Kelvora, BarAndPullDownOnTheScreen) {
  run("@screen first.txt Down Right Left @screen back.txt Esc");
  const kt::Screen s = screen("first.txt");
  EXPECT_EQ(s.row(0), "Main  View  Choice" + std::string(62, ' '));
  for (int c = 0; c < 80; ++c) {
    EXPECT_EQ(s.attr[0][c], c < 4 ? 0x71 : 0x17) << c;
    EXPECT_EQ(s.attr[1][c], c <= 25 ? 0x71 : 0x17) << c;
  }
  // Six items, the widest of 23 characters: a single frame on rows 1..8, columns 0..25.
  EXPECT_EQ(s.text(1, 0, 26), "┌" + [] { std::string r; for (int i = 0; i < 24; ++i) r += "─"; return r; }() + "┐");
  EXPECT_EQ(s.text(1, 26, 54), [] { std::string r; for (int i = 0; i < 54; ++i) r += "─"; return r; }());
  EXPECT_EQ(s.text(2, 0, 26), "│Create: edit .dat files │");
  EXPECT_EQ(s.text(7, 1, 4), "Quit");
  EXPECT_EQ(s.text(8, 0, 1), "└");
  for (int c = 1; c <= 24; ++c) {
    EXPECT_EQ(s.attr[2][c], 0x17) << "the first item is highlighted, " << c;
    EXPECT_EQ(s.attr[3][c], 0x71) << c;
  }
  EXPECT_FALSE(s.cursorVisible);
  EXPECT_EQ(s.text(2, 26, 1), "═") << "the main window's frame beside it";

  // Down, then Right and Left: the item is not kept by moving along the bar.
  const kt::Screen b = screen("back.txt");
  EXPECT_EQ(b.attr[2][1], 0x17);
  EXPECT_EQ(b.attr[3][1], 0x71);

  // After the adjustment the main window is gone; the menu still hides the cursor.
  run("Down Down Enter Right Left @screen bare.txt Esc");
  const kt::Screen bare = screen("bare.txt");
  EXPECT_EQ(bare.text(4, 1, 13), "Adjust grades");
  EXPECT_EQ(bare.text(10, 1, 3), "   ");
  EXPECT_FALSE(bare.cursorVisible);
}

TEST_F(Kelvora, PullDownNearTheRightEdgeMovesLeft) {
  box.write("ruslat.dat", kt::dos("10100\n" + std::string(28, 'A') + "," + std::string(28, 'B') +
                                  ",Choice\n10200\nx\n10300\ny\n10400\nStart a new choice,Continue the choice\n"));
  run("Space Left @screen edge.txt Esc");  // Space passes the start window on the odd menu texts
  const kt::Screen s = screen("edge.txt");
  EXPECT_EQ(s.text(0, 60, 6), "Choice");
  // The widest item has 19 characters: columns 58..79.
  EXPECT_EQ(s.text(1, 58, 1), "┌");
  EXPECT_EQ(s.text(1, 79, 1), "┐");
  EXPECT_EQ(s.text(2, 59, 18), "Start a new choice");
  EXPECT_EQ(s.text(4, 79, 1), "┘");
}

TEST_F(Kelvora, MissingMenuKeyTakesThePreviousText) {
  box.write("ruslat.dat", kt::dos("10100\nOne,Two,Three\n10200\na,b,c,d,e,f\n10400\ng,h\n"));
  auto result = run("Space Right Down @screen two.txt Esc");  // Space: past the start window
  EXPECT_EQ(result.status, 0);
  const kt::Screen s = screen("two.txt");
  EXPECT_EQ(s.text(2, 6, 1), "a");
  EXPECT_EQ(s.text(7, 6, 1), "f");
}

}  // namespace
