// kelvora4 run headless on a small problem of four criteria and three flats.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "problems.h"
#include "session.h"

namespace {

constexpr const char* kCriteria = kt::kFourCriteria;

std::string flats(const char* alpha, const char* beta) {
  return kt::dos(std::string("Flat near the station\n\nAlpha\n\n") + alpha + "\n\nLoft by the river\n\nBeta\n\n" +
                 beta + "\n\nCottage out of town\n\nGamma\n\n3 3 3 3\n\n");
}

const std::string kFlats = flats("1 2 3 1", "2 1 1 2");

class Adjusting : public ::testing::Test {
 protected:
  void SetUp() override {
    box.write("kelvattr.dat", kt::dos(kCriteria));
    box.write("kelvalt1.dat", kFlats);
    box.write("ke_choice", kt::dos("0\n1\n2\n"));
  }
  void run(const std::string& script) {
    auto result = kt::runSession(box, "kelvora4", {}, script);
    EXPECT_EQ(result.status, 0) << result.err;
  }
  kt::Screen screen(const std::string& name) { return box.screen(name); }
  kt::Sandbox box;
};

struct Edit {
  const char* name;
  const char* script;
  std::string table;  // kelvalt1.dat afterwards
};
void PrintTo(const Edit& c, std::ostream* os) { *os << c.name; }


class Edits : public Adjusting, public ::testing::WithParamInterface<Edit> {};

TEST_P(Edits, ReachTheTableOnlyAfterYes) {
  run(GetParam().script);
  EXPECT_EQ(box.read("kelvalt1.dat"), GetParam().table);
}

INSTANTIATE_TEST_SUITE_P(
    Kelvora4, Edits,
    ::testing::Values(Edit{"BothSidesSaved", "Down \"+\" Right \"-\" Esc \"y\"", flats("1 1 3 1", "2 2 1 2")},
                      Edit{"DroppedWithoutYes", "Down \"+\" Right \"-\" Esc \"Y\"", kFlats},
                      Edit{"UpWrapsToTheLast", "Up \"-\" Esc \"y\"", flats("1 2 3 2", "2 1 1 2")},
                      Edit{"DownWrapsToTheFirst", "Up Down \"-\" Esc \"y\"", flats("2 2 3 1", "2 1 1 2")},
                      Edit{"NothingBetterThanOne", "\"+\" \"+\" Esc \"y\"", kFlats},
                      Edit{"LeftOnAAndRightOnBDoNothing", "Left \"-\" Right Right \"-\" Esc \"y\"",
                           flats("2 2 3 1", "3 1 1 2")},
                      Edit{"NothingWorseThanTheScale", "Down Down \"-\" \"-\" Esc \"y\"", kFlats},
                      Edit{"MarkingMovesTheBar", "\"4\" \"-\" Right \"2\" \"+\" \":\" \"-\" Esc \"y\"",
                           flats("1 2 3 2", "2 2 1 2")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Adjusting, ScreenShowsThePairAndRedrawsAChange) {
  run("@screen start.txt Down \"+\" @screen plus.txt Esc @screen question.txt \"n\"");
  auto start = screen("start.txt");
  EXPECT_TRUE(start.contains("CRITERIA"));
  EXPECT_EQ(start.text(10, 2, 5), "Space");
  EXPECT_EQ(start.text(2, 16, 5), "Alpha");
  EXPECT_EQ(start.text(4, 16, 7), "1 2 3 1");
  EXPECT_EQ(start.text(2, 48, 4), "Beta");
  EXPECT_EQ(start.text(10, 17, 6), "medium");
  EXPECT_EQ(start.text(10, 44, 1), "2");
  EXPECT_EQ(start.attr[9][16], 0x71);  // the bar on A's first criterion
  EXPECT_TRUE(start.contains(" MAKE ADJUSTABLE ALTERNATIVE "));
  EXPECT_TRUE(start.contains("   F1 - Help,  <-- , --> - change alternative,      ESC - exit "));
  auto plus = screen("plus.txt");
  EXPECT_EQ(plus.text(4, 16, 7), "1 1 3 1");
  EXPECT_EQ(plus.text(10, 17, 5), "large");
  EXPECT_EQ(plus.attr[10][16], 0x71);  // the bar stays on the changed criterion
  EXPECT_EQ(plus.attr[9][16], 0x17);
  EXPECT_TRUE(screen("question.txt").contains(" Would You like continue with changed alternatives? (y/n) "));
}

TEST_F(Adjusting, TheCursorStaysOnTheBarsFirstCell) {
  struct {
    const char* keys;
    int row, column;
  } const cases[] = {{"", 9, 16},       {"Down", 10, 16},          {"Up", 12, 16},
                     {"Right", 9, 48}, {"Right Down Left", 10, 16}, {"\"3\" Right Up", 10, 48}};
  for (const auto& c : cases) {
    run(std::string(c.keys) + " @screen bar.txt Esc \"n\"");
    auto s = screen("bar.txt");
    EXPECT_EQ(s.cursorRow, c.row) << c.keys;
    EXPECT_EQ(s.cursorColumn, c.column) << c.keys;
    EXPECT_EQ(s.attr[c.row][c.column], c.column == 16 ? 0x71 : 0x17) << c.keys;  // where the bar is
  }
}

TEST_F(Adjusting, MarksAreColouredAndListedPerSide) {
  run("\"3\" Down @screen a.txt Right \"3\" @screen twice.txt \"1\" Down @screen b.txt Esc \"n\"");
  auto a = screen("a.txt");
  EXPECT_EQ(a.attr[11][16], 0x74);  // Commute marked on A
  EXPECT_EQ(a.attr[12][16], 0x71);  // the bar below it
  EXPECT_EQ(a.text(19, 27, 2), " 3");
  auto twice = screen("twice.txt");
  EXPECT_EQ(twice.attr[11][48], 0x17);  // marked on A already: B gets only the bar
  auto b = screen("b.txt");
  EXPECT_EQ(b.attr[9][50], 0x74);
  EXPECT_EQ(b.text(7, 49, 2), " 1");
}

TEST_F(Adjusting, ARedrawClearsTheMarksButKeepsTheList) {
  run("\"3\" \"+\" @screen redrawn.txt \"1\" @screen again.txt Esc \"n\"");
  auto redrawn = screen("redrawn.txt");
  EXPECT_EQ(redrawn.attr[11][16], 0x71);  // the bar on Commute, no longer red
  EXPECT_EQ(redrawn.text(19, 27, 2), "ap");
  auto again = screen("again.txt");
  EXPECT_EQ(again.text(19, 27, 4), " 3 1");
  EXPECT_EQ(again.attr[11][16], 0x17);
  EXPECT_EQ(again.attr[9][16], 0x47);  // the bar over the new mark
}

// With nine or ten criteria the rows start higher: the last one stays above the adjustment window.
TEST_F(Adjusting, TenCriteriaAllStayInView) {
  std::string criteria, grades;
  for (int c = 1; c <= 10; ++c) {
    criteria += (c > 1 ? "\n" : "") + std::string("About it\n\nCrit") + std::to_string(c) + "\n\ngood\nfair\npoor\n";
    grades += c > 1 ? " 2" : "2";
  }
  box.write("kelvattr.dat", kt::dos(criteria));
  box.write("kelvalt1.dat", flats(grades.c_str(), grades.c_str()));
  run("@screen ten.txt Up \"-\" @screen last.txt Esc \"y\"");
  auto ten = screen("ten.txt");
  EXPECT_EQ(ten.text(7, 2, 5), "Crit1");
  EXPECT_EQ(ten.text(16, 2, 6), "Crit10");
  EXPECT_EQ(ten.text(16, 17, 4), "fair");
  EXPECT_EQ(ten.attr[7][16], 0x71);  // the bar on the first criterion
  auto last = screen("last.txt");
  EXPECT_EQ(last.text(16, 17, 4), "poor");
  EXPECT_EQ(last.attr[16][16], 0x71);
  EXPECT_EQ(box.read("kelvalt1.dat"), flats("2 2 2 2 2 2 2 2 2 3", grades.c_str()));
}

TEST_F(Adjusting, ExplanationOnF1) {
  run("F1 @screen help.txt Esc @screen back.txt Esc \"n\"");
  auto help = screen("help.txt");
  EXPECT_TRUE(help.contains(" MAKE ATTRACTIVE ALTERNATIVE "));
  EXPECT_TRUE(help.contains(" the desirable line and push the key PLUS or MINUS.    "));
  EXPECT_FALSE(screen("back.txt").contains(" MAKE ATTRACTIVE ALTERNATIVE "));
}

TEST_F(Adjusting, MissingChoiceFileUsesTheFirstTwo) {
  box.write("ke_choice", kt::dos("0\n2\n3\n"));
  run("@screen chosen.txt Esc \"n\"");
  EXPECT_EQ(screen("chosen.txt").text(2, 16, 4), "Beta");
  std::filesystem::remove(box.path("ke_choice"));
  run("@screen missing.txt Right \"-\" Esc \"y\"");
  auto s = screen("missing.txt");
  EXPECT_TRUE(s.contains("Can not read Choice file"));
  EXPECT_EQ(s.text(2, 16, 5), "Alpha");
  EXPECT_EQ(s.text(2, 48, 4), "Beta");
  EXPECT_EQ(box.read("kelvalt1.dat"), flats("1 2 3 1", "3 1 1 2"));
}

TEST_F(Adjusting, OneAlternativeShowsWhatExists) {
  const std::string one = kt::dos("Flat near the station\n\nAlpha\n\n1 2 3 1\n\n");
  box.write("kelvalt1.dat", one);
  run("@screen one.txt Right \"+\" \"-\" Left Down \"+\" Esc \"y\"");
  auto s = screen("one.txt");
  EXPECT_EQ(s.text(2, 16, 5), "Alpha");
  EXPECT_EQ(s.text(2, 48, 30), std::string(30, ' '));
  EXPECT_EQ(box.read("kelvalt1.dat"), kt::dos("Flat near the station\n\nAlpha\n\n1 1 3 1\n\n"));
}

TEST_F(Adjusting, AnUnreadableTableIsNeverWritten) {
  std::filesystem::remove(box.path("kelvalt1.dat"));
  run("\"+\" Esc \"y\"");
  EXPECT_FALSE(box.exists("kelvalt1.dat"));
}

}  // namespace
