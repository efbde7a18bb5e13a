/*
 * Runs the checks of a problem folder in a fixed order and lays out their findings as text. The
 * criteria go first, because the alternatives are judged by their number and their scales. A file
 * that cannot be read becomes a finding of its own, and the others are still checked.
 */
#include "check.h"

#include "checker.h"
#include "helpcheck.h"
#include "menucheck.h"
#include "problem.h"
#include "problemcheck.h"

// checkCriteria runs as an argument, so the criteria table is filled before checkAlternatives
// begins.
std::vector<Finding> checkProblemTexts(const std::string& criteriaText, const std::string& alternativesText) {
  std::vector<Finding> findings;
  Checker check(findings);
  checkAlternatives(check, alternativesText, checkCriteria(check, criteriaText));
  return findings;
}

CheckResult checkProblem() {
  CheckResult result;
  Checker check(result.findings);
  int m = 0;
  if (auto text = check.read(kCriteriaFile, "no criteria, so the alternatives cannot be compared")) {
    m = checkCriteria(check, *text);
    // Not m, which leaves out an empty criterion at the end of the file: the result tells the
    // count as the programs make it.
    result.criteria = criteriaCount;
  }
  if (auto text = check.read(kAlternativesFile, "the suite starts with no alternatives")) {
    result.alternatives = checkAlternatives(check, *text, m);
  }
  if (auto text = check.read(kMenuFile, "the menu bar has no entries")) checkMenus(check, *text);
  if (auto text = check.read(kHelpFile, "the introduction and every help page say \" Can not open Help_File \""))
    checkHelp(check, *text);
  return result;
}

// Later lines get an indent of two blanks, so width must be more than 2 for the text to shrink.
std::vector<std::string> findingLines(const Finding& finding, std::size_t width) {
  const std::string column = finding.column ? ":" + std::to_string(finding.column) : std::string();
  std::string text = finding.file + (finding.line ? " " + std::to_string(finding.line) + column : std::string()) + ": " +
                     finding.what + ". Mend: " + finding.mend + ".";
  std::vector<std::string> lines;
  while (text.size() > width) {
    // A blank of the indent is no place to cut: a word longer than the line is cut instead.
    const std::size_t indent = lines.empty() ? 0 : 2;
    // At width 10, "abc defghijk" is cut at the blank into "abc" and "  defghijk".
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string::npos || cut <= indent) cut = width;
    lines.push_back(text.substr(0, cut));
    text.erase(0, text[cut] == ' ' ? cut + 1 : cut);
    text.insert(0, "  ");
  }
  lines.push_back(text);
  return lines;
}
