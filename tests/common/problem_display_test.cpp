#include <cstring>
#include <string>

#include "fixture.h"
#include "problem_display.h"
#include "scr.h"
#include "win.h"

namespace {

void set(char* line, const std::string& text) { std::strcpy(line, text.c_str()); }

// Four criteria with full scales, and an alternative with a grade of 6 on the third.
class Display : public InSandbox {
 protected:
  void SetUp() override {
    InSandbox::SetUp();
    scr_init();
    for (int j = 0; j < 4; ++j) {
      std::string digit = std::to_string(j);
      set(criteria[j].name, std::string("Crit").append(digit).append("\n"));
      for (int g = 1; g <= 5; ++g)
        set(criteria[j].scale[g - 1], std::string("c").append(digit).append("g").append(std::to_string(g)).append("\n"));
    }
    criteriaCount = 4;
    set(a.description[0], "Desc\n");
    set(a.name, "Name\n");
    set(a.grades, "3 1 6 2\n");
    // Inside (r, c) of this window is screen (r, c).
    window = win_open(0, 0, 24, 79, 7, 1, 18);
  }
  Alternative a;
  int window = 0;
};

struct FormCase {
  Program program;
  int nameRow, nameColumn;
  int descriptionRow;  // -1: no description
  int gradeLineRow;    // -1: no grade line
  int valueColumn;
  std::string column29;  // what stands at columns 29..31 of the row of the grade 6
};

class AlternativeForms : public Display, public ::testing::WithParamInterface<FormCase> {};

TEST_P(AlternativeForms, WriteWhatTheProgramShows) {
  const FormCase& f = GetParam();
  usePrograms(f.program);
  win_goto(window, 1, 1);
  printAlternative(a);
  showCriterionValues(window, 10, f.valueColumn, a);
  EXPECT_EQ(screen(f.nameRow, f.nameColumn, 5), "Name ");
  if (f.descriptionRow >= 0) {
    EXPECT_EQ(screen(f.descriptionRow, f.nameColumn, 5), "Desc ");
  }
  if (f.gradeLineRow >= 0) {
    EXPECT_EQ(screen(f.gradeLineRow, 1, 8), "3 1 6 2 ");
  }
  EXPECT_EQ(screen(10, f.valueColumn, 5), "c0g3 ");
  EXPECT_EQ(screen(11, f.valueColumn, 5), "c1g1 ");
  EXPECT_EQ(screen(12, 1, 28), std::string(28, ' '));  // a grade of 6 shows no scale text
  EXPECT_EQ(screen(13, f.valueColumn, 5), "c3g2 ");
  EXPECT_EQ(screen(12, 29, 3), f.column29);
  EXPECT_EQ(screen(14, 1, 30), std::string(30, ' '));  // the grade line ends after four
}

INSTANTIATE_TEST_SUITE_P(
    Programs, AlternativeForms,
    ::testing::Values(FormCase{Program::kelvora1, 3, 1, 1, 5, 1, "   "},
                      FormCase{Program::kelvora2, 3, 2, 1, -1, 2, "6  "},
                      FormCase{Program::kelvora3, 3, 2, 1, -1, 1, " 6 "},
                      FormCase{Program::kelvora4, 1, 1, -1, 3, 2, "6  "},
                      FormCase{Program::kelvora5, 3, 1, 1, -1, 2, "6  "}));

TEST_F(Display, ValuesStopAfterTheCriteriaThatExist) {
  usePrograms(Program::kelvora2);
  criteriaCount = 2;
  showCriterionValues(window, 10, 2, a);
  EXPECT_EQ(screen(11, 2, 5), "c1g1 ");
  EXPECT_EQ(screen(12, 1, 40), std::string(40, ' '));
}

// A long value is cut before the grade number (or the right frame, where no number
// follows) and the bottom row's line end is left out, so the values never scroll the
// window out of line with their criteria.
TEST_F(Display, ValuesStayInTheirRows) {
  win_close(window);
  window = win_open(10, 0, 14, 40, 7, 1, 18);  // inside rows 1..3, columns 1..39
  set(criteria[1].scale[0], std::string(60, 'x') + "\n");
  criteriaCount = 2;
  for (Program program : {Program::kelvora4, Program::kelvora1}) {
    usePrograms(program);
    win_clear(window);
    showCriterionValues(window, 2, 2, a);  // criterion 1 on the last inside row
    EXPECT_EQ(screen(12, 2, 5), "c0g3 ");
    EXPECT_EQ(screen(11, 1, 39), std::string(39, ' ')) << "nothing scrolled up";
  }
  usePrograms(Program::kelvora4);
  win_clear(window);
  showCriterionValues(window, 2, 2, a);
  EXPECT_EQ(screen(13, 2, 39), std::string(26, 'x') + " 1 " + std::string(9, ' ') + "\xBA");
  usePrograms(Program::kelvora1);  // no grade number: the value runs to the frame
  win_clear(window);
  showCriterionValues(window, 2, 2, a);
  EXPECT_EQ(screen(13, 2, 39), std::string(37, 'x') + " \xBA");
}

TEST_F(Display, TheRankingStageLeavesOutDescriptionsFromSixCriteria) {
  usePrograms(Program::kelvora3);
  criteriaCount = 6;
  win_goto(window, 1, 1);
  printAlternative(a);
  EXPECT_EQ(screen(2, 1, 6), " Name ");
  EXPECT_EQ(screen(1, 1, 6), std::string(6, ' '));
}

TEST_F(Display, CriterionFormsStopAtTheFirstEmptyLine) {
  Criterion c;
  set(c.description[0], "About\n");
  set(c.description[1], "\n");
  set(c.description[2], "hidden\n");
  set(c.name, "Price\n");
  set(c.scale[0], "low\n");
  set(c.scale[1], "high\n");
  for (auto [program, lead] : {std::pair{Program::kelvor02, ""}, std::pair{Program::kelvora3, " "}}) {
    win_clear(window);
    usePrograms(program);
    printCriterion(c);
    std::string l = lead;
    EXPECT_EQ(screen(1, 1, 6), l + "About" + (l.empty() ? " " : ""));
    EXPECT_EQ(screen(3, 1, 6), l + "Price" + (l.empty() ? " " : ""));  // its own line end, then the form's
    EXPECT_EQ(screen(5, 1, 4), l + "low" + (l.empty() ? " " : ""));
    EXPECT_EQ(screen(6, 1, 5), l + "high" + (l.empty() ? " " : ""));
    EXPECT_EQ(screen(7, 1, 7), "       ");
  }
}

TEST_F(Display, ShortNamesAreCutAndWrittenAsText) {
  printShortName("100% sure, long name\n", window, 5, 3);
  EXPECT_EQ(screen(5, 3, 11), "100% sure, ");
  win_goto(window, 7, 1);
  printShortName("Space and more\n");
  EXPECT_EQ(screen(7, 1, 13), "Space and mo ");
  win_goto(window, 8, 1);
  printShortName("Rent\n");  // a short name keeps its line end
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x51), 9);
  win_close_all();
  printShortName("Plain%dout\n", -1, 0, 0);
  EXPECT_TRUE(screen(0, 0, 80).find("Plain%dout") != std::string::npos);
}

}  // namespace
