// The checker over a table of broken problems: each slip found at its line, with what the
// programs will do.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "check.h"
#include "pc_testing.h"
#include "session.h"

namespace fs = std::filesystem;

namespace {

// Three criteria and three alternatives. In kelvalt.dat alternative k takes lines 6k-5 to
// 6k: description, empty, name, empty, grades, empty.
const std::string kCriteria =
    "Monthly rent\n\nRent\n\ncheap\nfair\ndear\n\n"
    "Living area\n\nSpace\n\nlarge\nmedium\nsmall\n\n"
    "Noise at night\n\nQuiet\n\nquiet\nsome noise\nnoisy\n";
// Unlike the criteria, the alternatives end with an empty line: it closes the last record, and
// without it the programs leave that alternative out. In the criteria file an empty line at the
// end would begin a fourth criterion instead.
const std::string kAlternatives =
    "A flat by the park.\n\nPark\n\n1 2 3\n\n"
    "An old house.\n\nHouse\n\n2 1 2\n\n"
    "A loft.\n\nLoft\n\n3 3 1\n\n";

// Changes the first match only, in a copy, so the shared texts stay as they are. If the pattern is
// not in the text, find() gives npos and replace() throws, so a case whose pattern no longer
// matches fails instead of checking the good file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Runs the check in the sandbox's folder and comes back.
CheckResult checkIn(const kt::Sandbox& box) {
  // checkProblem() takes no folder and works in the current one, which belongs to the whole
  // process; it is put back so that later tests do not start in this sandbox.
  const fs::path before = fs::current_path();
  fs::current_path(box.dir());
  CheckResult result = checkProblem();
  fs::current_path(before);
  return result;
}

// Starts each test from a problem without slips, so that a test which overwrites or removes one
// file knows its findings come from that file.
class Check : public ::testing::Test {
 protected:
  void SetUp() override {
    box.copyData({"ruslat.dat", "help.dat"});
    box.write("kelvattr.dat", kt::dos(kCriteria));
    box.write("kelvalt.dat", kt::dos(kAlternatives));
  }
  kt::Sandbox box;
};

TEST_F(Check, AWellWrittenProblemPasses) {
  const CheckResult result = checkIn(box);
  EXPECT_TRUE(result.findings.empty()) << result.findings.front().what;
  EXPECT_EQ(result.alternatives, 3);
  EXPECT_EQ(result.criteria, 3);
}

// One broken file in place of the good one of the same name. The line counts from 1; 0 marks a
// finding about the file as a whole, such as a missing key or section.
struct Slip {
  const char* name;
  const char* file;
  std::string text;  // the file as written ('\n' line ends)
  int line;          // where the finding points
  const char* says;  // part of what the finding says
  int alternatives;  // as the programs count them
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Slip.
void PrintTo(const Slip& s, std::ostream* os) { *os << s.name; }

class Slips : public Check, public ::testing::WithParamInterface<Slip> {};

TEST_P(Slips, AreFoundAtTheirLine) {
  const Slip& slip = GetParam();
  // SetUp() has already written the good files, so only this one is broken. Just the first finding
  // is compared; others may follow it.
  box.write(slip.file, kt::dos(slip.text));
  const CheckResult result = checkIn(box);
  ASSERT_FALSE(result.findings.empty());
  const Finding& first = result.findings.front();
  EXPECT_EQ(first.file, slip.file);
  EXPECT_EQ(first.line, slip.line);
  EXPECT_NE(first.what.find(slip.says), std::string::npos) << first.what;
  EXPECT_FALSE(first.mend.empty());
  EXPECT_EQ(result.alternatives, slip.alternatives);
}

INSTANTIATE_TEST_SUITE_P(
    Problems, Slips,
    ::testing::Values(
        Slip{"NoEmptyLineAfterTheLastAlternative", "kelvalt.dat", kAlternatives.substr(0, kAlternatives.size() - 1), 17,
             "the file ends before the empty line that closes alternative 3 (\"Loft\"): the programs leave it out and "
             "see 2 alternatives", 2},
        Slip{"EmptyLineAfterTheLastCriterion", "kelvattr.dat", kCriteria + "\n", 24,
             "begins one more criterion: the programs count 4 criteria", 3},
        Slip{"BlankLineHoldingSpaces", "kelvalt.dat", replaced(kAlternatives, "house.\n\n", "house.\n  \n"), 8,
             "holds only blanks", 2},
        Slip{"GradesWithoutBlanks", "kelvalt.dat", replaced(kAlternatives, "2 1 2", "212"), 11,
             "\"212\" of alternative 2 is read as 2, 2 and nothing", 3},
        Slip{"GradeLineTooShort", "kelvalt.dat", replaced(kAlternatives, "2 1 2", "2 1"), 11,
             "criterion 3 (\"Quiet\") has no grade and counts for neither side", 3},
        Slip{"GradeAboveTheScale", "kelvalt.dat", replaced(kAlternatives, "1 2 3", "1 7 3"), 5,
             "grade \"7\" of alternative 1 on criterion 2 (\"Space\") is not on its scale of 3 values", 3},
        Slip{"GradeNotADigit", "kelvalt.dat", replaced(kAlternatives, "3 3 1", "3 x 1"), 17,
             "counts it as worse than every real value", 3},
        Slip{"GradeZero", "kelvalt.dat", replaced(kAlternatives, "2 1 2", "2 0 2"), 11,
             "counts it as better than every real value", 3},
        Slip{"TwoDescriptionLinesWithFewCriteria", "kelvalt.dat",
             replaced(kAlternatives, "An old house.\n", "An old house\nwith a garden.\n"), 7,
             "takes 2 rows on the ranking screen (it shows descriptions while there are fewer than 6 criteria), "
             "which has room for 1 row of 29 characters above the name", 3},
        Slip{"TabInAScaleValue", "kelvattr.dat", replaced(kCriteria, "medium", "me\tdium"), 14,
             "a tab at column 3: the screens jump to the next tab stop (every 8 columns), leaving a gap", 3},
        Slip{"DescriptionMissing", "kelvalt.dat", replaced(kAlternatives, "An old house.\n\n", ""), 9,
             "its description is missing", 2},
        Slip{"MoreThanTenAlternatives", "kelvalt.dat",
             kAlternatives + kAlternatives + kAlternatives + kAlternatives, 61, "at most 10 alternatives", 10},
        Slip{"LineTooLong", "kelvalt.dat", replaced(kAlternatives, "A loft.", std::string(90, 'a')), 13,
             "more than 78 characters", 3},
        Slip{"NoLineBetweenNameAndScale", "kelvattr.dat", replaced(kCriteria, "Space\n\n", "Space\n"), 12,
             "holds \"large\": the programs skip it", 3},
        Slip{"Utf8", "kelvalt.dat", replaced(kAlternatives, "Loft", "Caf\xC3\xA9"), 15,
             "written in UTF-8", 3},
        Slip{"MenuKeyMissing", "ruslat.dat", "10100\nMain,View,Choice\n10200\na,b,c,d,e,f\n10400\ng,h\n", 0,
             "the key 10300 is missing", 3},
        Slip{"MenuEntriesMissing", "ruslat.dat", "10100\nMain,View\n10200\na,b,c,d,e,f\n10300\nx,y\n10400\ng,h\n", 2,
             "the menu bar needs 3 entries separated by commas, but the line gives 2", 3},
        Slip{"HelpSectionMissing", "help.dat", "00000\nWelcome.\n00000\nhlpA2\nx\nhlpA2\nhlpA3\nx\nhlpA3\n", 0,
             "the section hlpA5 (F1 in the comparison) is missing", 3},
        Slip{"HelpLineTooLong", "help.dat",
             "00000\nWelcome.\n" + std::string(60, 'w') + "\n00000\nhlpA2\nx\nhlpA2\nhlpA3\nx\nhlpA3\nhlpA5\nx\nhlpA5\n", 3,
             "more than 54 characters", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Check, AMissingFileIsNamed) {
  fs::remove(box.path("help.dat"));
  const CheckResult result = checkIn(box);
  ASSERT_EQ(result.findings.size(), 1u);
  EXPECT_EQ(result.findings[0].file, "help.dat");
  EXPECT_NE(result.findings[0].what.find("missing"), std::string::npos);
}

TEST_F(Check, ARecordReadOffHidesTheSlipsAfterIt) {
  // Only the cause is told: the garbled records after it would only add noise.
  box.write("kelvalt.dat", kt::dos(replaced(kAlternatives, "A flat by the park.\n\n", "")));
  const CheckResult result = checkIn(box);
  ASSERT_EQ(result.findings.size(), 1u);
  EXPECT_EQ(result.findings[0].line, 3);
}

TEST(FindingLines, AreCutAtBlanksAndIndented) {
  const Finding finding{"kelvalt.dat", 17, "the file ends before the empty line", "add it"};
  // The label and the first word make 19 characters, and the next word would pass the width of 20,
  // so the first line ends there. The full stop after the mend is added by findingLines().
  const auto lines = findingLines(finding, 20);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "kelvalt.dat 17: the");
  for (const auto& line : lines) EXPECT_LE(line.size(), 20u);
  EXPECT_EQ(lines[1].substr(0, 2), "  ");
  EXPECT_EQ(lines.back().substr(lines.back().size() - 7), "add it.");
}

// Every tab is told, each at its own line and column.
TEST_F(Check, EveryTabIsTold) {
  // Columns count characters from 1, with a tab as one: in A, tab, l, o, tab the tabs are at 2 and
  // 5, whatever width the screen gives them.
  box.write("kelvalt.dat", kt::dos(replaced(replaced(kAlternatives, "Park", "Pa\trk"), "A loft.", "A\tlo\tft.")));
  const CheckResult result = checkIn(box);
  std::vector<std::pair<int, std::string>> tabs;
  // The prefix is 16 characters long, so the text from there to the colon is the column number.
  for (const Finding& f : result.findings)
    if (f.what.rfind("a tab at column ", 0) == 0) tabs.emplace_back(f.line, f.what.substr(16, f.what.find(':') - 16));
  const std::vector<std::pair<int, std::string>> want{{3, "3"}, {13, "2"}, {13, "5"}};
  EXPECT_EQ(tabs, want);
}

// A description is measured as each screen writes it above the name, wrapping at its right
// frame: the room there is what comes before the criterion values.
TEST_F(Check, ADescriptionIsMeasuredOnEveryScreenThatShowsIt) {
  // Line breaks and wrapping both use up rows: five short lines take 5, while four lines of 36
  // characters take 8 in the 35 columns of the comparison screen but only 4 in the 40 of the
  // selection screen. The ranking screen shows no descriptions from 6 criteria on, so its limit of
  // one row is tried with 3.
  const std::string five = "one\ntwo\nthree\nfour\nfive\n";
  const std::string wide = std::string(36, 'w') + "\n";
  const struct {
    int criteria;
    std::string description;
    const char* says;  // nullptr: it fits everywhere
  } cases[] = {
      {3, std::string(29, 'x') + "\n", nullptr},
      {3, std::string(30, 'x') + "\n", "takes 2 rows on the ranking screen"},
      {6, "one\ntwo\n", nullptr},
      {6, "one\ntwo\nthree\nfour\n", nullptr},
      {6, five, "takes 5 rows on the comparison screen, which has room for 4 rows of 35 characters above the name; 5 "
                "rows on the selection screen, which has room for 4 rows of 40 characters"},
      {10, five, "; 5 rows on the alternatives view screen, which has room for 4 rows of 71 characters above the name "
                 "and the grade line: what comes after it runs into the criterion values"},
      {6, wide + wide + wide + wide, "takes 8 rows on the comparison screen"},
      {9, five, "5 rows on the selection screen, which has room for 4 rows of 40 characters above the name: what"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description + " with " + std::to_string(c.criteria) + " criteria");
    std::string criteria, grades;
    // An empty line goes between criteria but not after the last, where it would count as one
    // more.
    for (int j = 0; j < c.criteria; ++j) {
      criteria += std::string(j ? "\n" : "") + "Criterion\n\nC" + std::to_string(j) + "\n\ngood\nbad\n";
      grades += std::string(j ? " " : "") + "1";
    }
    box.write("kelvattr.dat", kt::dos(criteria));
    box.write("kelvalt.dat", kt::dos(c.description + "\nName\n\n" + grades + "\n\n"));
    const CheckResult result = checkIn(box);
    // Stays empty when no finding concerns the description, so findings of other kinds do not
    // disturb a case that should fit.
    std::string told;
    for (const Finding& f : result.findings)
      if (f.what.find("the description of alternative 1") == 0) told = f.what;
    if (!c.says) {
      EXPECT_EQ(told, "");
    } else {
      EXPECT_NE(told.find(c.says), std::string::npos) << told;
    }
  }
}

// Rows are counted as a window writes the text, but a bell in it rings only on the screen.
TEST_F(Check, ABellInADescriptionRingsNothingWhenChecked) {
  box.write("kelvalt.dat", kt::dos(replaced(kAlternatives, "A loft.", "A lo\aft.")));
  const int before = pc::bells_sounded();
  checkIn(box);
  EXPECT_EQ(pc::bells_sounded(), before);
}

TEST_F(Check, ACriterionTallerThanItsWindowOnTheRankingScreenIsTold) {
  // Each of the five 40-character lines wraps into 2 rows at a width of 31, so the description
  // alone takes 10. The expected 3 rows out of sight above a window of 14 mean 17 in all.
  const std::string line = std::string(40, 'd') + "\n";
  box.write("kelvattr.dat", kt::dos(replaced(kCriteria, "Living area\n", line + line + line + line + line)));
  const CheckResult result = checkIn(box);
  ASSERT_FALSE(result.findings.empty());
  EXPECT_EQ(result.findings.back().line, 9);
  EXPECT_NE(result.findings.back().what.find("criterion 2 takes more rows than the 14 of its window on F2 of the "
                                              "ranking screen, 31 characters wide: the first 3 rows scroll out of sight"),
            std::string::npos)
      << result.findings.back().what;
}

}  // namespace

namespace {

// A word longer than a line is cut where the line ends, not at the blanks of the indent.
TEST(FindingLines, CutAWordLongerThanTheLine) {
  // The fifth field is the column, shown after the line as 3:7. The long word starts a new line,
  // where the indent of two leaves 18 places, so its 50 letters fill 18, 18 and 14.
  const Finding finding{"t.csv", 3, "the name " + std::string(50, 'x') + " is long", "shorten it", 7};
  const auto lines = findingLines(finding, 20);
  ASSERT_LT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "t.csv 3:7: the name");
  for (const auto& line : lines) EXPECT_LE(line.size(), 20u);
  EXPECT_EQ(lines[1], "  xxxxxxxxxxxxxxxxxx");
}

}  // namespace
