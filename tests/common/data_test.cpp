// The files in data/: the sample problem is a real choice, and every help section fits
// the help viewer's pages.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

TEST_F(InSandbox, TheSampleProblemIsARealChoice) {
  box.copyData({"kelvalt.dat", "kelvattr.dat"});
  const int n = readAlternatives("kelvalt.dat");
  const int m = readCriteria();
  ASSERT_TRUE(n >= 5 && n <= 7) << n;
  ASSERT_TRUE(m >= 4 && m <= 6) << m;
  for (int j = 0; j < m; ++j) EXPECT_GE(scaleSize(criteria[j]), 2) << criteria[j].name;

  std::set<std::string> shortNames;
  for (int i = 0; i < n; ++i) {
    const Alternative& a = alternatives[i];
    EXPECT_EQ(std::strlen(a.grades), static_cast<std::size_t>(2 * m)) << a.name;  // a digit per criterion
    for (int j = 0; j < m; ++j) {
      const int grade = gradeOf(a, j);
      EXPECT_TRUE(grade >= 1 && grade <= scaleSize(criteria[j])) << a.name << " criterion " << j;
    }
    shortNames.insert(std::string(a.name).substr(0, 9));
  }
  EXPECT_EQ(static_cast<int>(shortNames.size()), n);  // the lists show nine characters

  // No alternative is as good or better everywhere: the stages have something to ask.
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) {
      bool dominates = i != k;
      for (int j = 0; j < m && dominates; ++j) dominates = gradeOf(alternatives[i], j) <= gradeOf(alternatives[k], j);
      EXPECT_FALSE(dominates) << alternatives[i].name << " over " << alternatives[k].name;
    }
}

std::size_t textLength(const char* line) { return std::strcspn(line, "\n"); }

// The lengths the guide promises will read well in the stages' windows.
TEST_F(InSandbox, TheSampleProblemFitsTheStageWindows) {
  box.copyData({"kelvalt.dat", "kelvattr.dat"});
  const int n = readAlternatives("kelvalt.dat");
  const int m = readCriteria();
  for (int i = 0; i < n; ++i) {
    const Alternative& a = alternatives[i];
    EXPECT_EQ(a.description[4][0], '\0') << a.name;  // a fifth line would meet the grades
    for (const char* line : a.description) EXPECT_LE(textLength(line), 35u) << line;
    EXPECT_LE(textLength(a.name), 9u) << a.name;
  }
  for (int j = 0; j < m; ++j) {
    EXPECT_LE(textLength(criteria[j].name), 10u) << criteria[j].name;
    for (const char* value : criteria[j].scale) EXPECT_LE(textLength(value), 26u) << value;
  }
}

// The lines between a section's opening and closing key lines.
std::vector<std::string> section(const std::string& file, const std::string& key) {
  std::istringstream in(file);
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with(key)) {
      if (inside) return lines;
      inside = true;
    } else if (inside) {
      lines.push_back(line);
    }
  }
  return {};  // not closed
}

TEST(HelpData, EverySectionFitsTheViewersPages) {
  kt::Sandbox box;
  box.copyData({"help.dat"});
  const std::string file = box.read("help.dat");
  for (const char* key : {"00000", "hlpA2", "hlpA3", "hlpA5"}) {
    auto lines = section(file, key);
    const int count = static_cast<int>(lines.size());
    EXPECT_TRUE(count > 7 && count <= 35) << key << ": " << count << " lines";
    EXPECT_NE(count % 7, 0) << key << ": would end with an empty page";
    for (const auto& line : lines) EXPECT_LE(line.size(), 54u) << key << ": " << line;
  }
}

// The introduction's steps are set in alike: " 1. ", " 2. ", " 3. ".
TEST(HelpData, TheIntroductionsStepsLineUp) {
  kt::Sandbox box;
  box.copyData({"help.dat"});
  std::vector<std::string> steps;
  for (const auto& line : section(box.read("help.dat"), "00000")) {
    const std::size_t at = line.find_first_not_of(' ');
    if (at != std::string::npos && std::isdigit(static_cast<unsigned char>(line[at])) && line.compare(at + 1, 2, ". ") == 0)
      steps.push_back(line);
  }
  ASSERT_EQ(steps.size(), 3u);
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_TRUE(steps[i].starts_with(" " + std::to_string(i + 1) + ". ")) << steps[i];
}

}  // namespace
