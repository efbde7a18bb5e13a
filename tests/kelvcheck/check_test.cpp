// The checker over a table of broken problems: each slip found at its line, with what the
// programs will do.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "check.h"
#include "session.h"

namespace fs = std::filesystem;

namespace {

// Three criteria and three alternatives. In kelvalt.dat alternative k takes lines 6k-5 to
// 6k: description, empty, name, empty, grades, empty.
const std::string kCriteria =
    "Monthly rent\n\nRent\n\ncheap\nfair\ndear\n\n"
    "Living area\n\nSpace\n\nlarge\nmedium\nsmall\n\n"
    "Noise at night\n\nQuiet\n\nquiet\nsome noise\nnoisy\n";
const std::string kAlternatives =
    "A flat by the park.\n\nPark\n\n1 2 3\n\n"
    "An old house.\n\nHouse\n\n2 1 2\n\n"
    "A loft.\n\nLoft\n\n3 3 1\n\n";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Runs the check in the sandbox's folder and comes back.
CheckResult checkIn(const kt::Sandbox& box) {
  const fs::path before = fs::current_path();
  fs::current_path(box.dir());
  CheckResult result = checkProblem();
  fs::current_path(before);
  return result;
}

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

struct Slip {
  const char* name;
  const char* file;
  std::string text;  // the file as written ('\n' line ends)
  int line;          // where the finding points
  const char* says;  // part of what the finding says
  int alternatives;  // as the programs count them
};

void PrintTo(const Slip& s, std::ostream* os) { *os << s.name; }

class Slips : public Check, public ::testing::WithParamInterface<Slip> {};

TEST_P(Slips, AreFoundAtTheirLine) {
  const Slip& slip = GetParam();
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
  const auto lines = findingLines(finding, 20);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "kelvalt.dat 17: the");
  for (const auto& line : lines) EXPECT_LE(line.size(), 20u);
  EXPECT_EQ(lines[1].substr(0, 2), "  ");
  EXPECT_EQ(lines.back().substr(lines.back().size() - 7), "add it.");
}

}  // namespace
