#pragma once
// The problem check: reads the files of a problem folder with the programs' own readers and
// tells every way they differ from what the programs expect, where, and how to mend it.

#include <string>
#include <vector>

// What the stage windows show of a text without cutting or overwriting it.
constexpr std::size_t kDescriptionShown = 35;
constexpr int kDescriptionLinesShown = 4;
constexpr std::size_t kAlternativeNameShown = 9;
constexpr std::size_t kCriterionNameShown = 10;
constexpr std::size_t kScaleShown = 26;

struct Finding {
  std::string file;
  int line = 0;      // from 1; 0 for the file as a whole
  std::string what;  // what is wrong, and what the programs will do with it
  std::string mend;  // how to put it right
  int column = 0;    // in characters, from 1; 0 when the line as a whole is meant
};

struct CheckResult {
  std::vector<Finding> findings;
  int alternatives = 0;  // as the programs count them
  int criteria = 0;
};

// The files of the current folder. The alternatives and criteria tables hold what was read.
CheckResult checkProblem();

// The checks of the two problem files over their texts ('\n' line ends), as checkProblem
// makes them; the tables hold what was read.
std::vector<Finding> checkProblemTexts(const std::string& criteriaText, const std::string& alternativesText);

// "kelvalt.dat 12: what ... Mend: ..." ("flats.csv 3:14: ..." with a column), cut into lines of at most width characters.
std::vector<std::string> findingLines(const Finding& finding, std::size_t width);
