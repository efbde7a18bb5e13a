/*
 * Turns the trace of reading the criteria text into findings and returns the number of criteria
 * that the alternatives are to be graded on. Each record has its layout checked before its
 * content, and a layout slip ends the walk, since the lines after it fall into the wrong fields.
 * The reading fills the criteria table, which the content checks use here and the alternatives
 * check uses later.
 */
#include "problemcheck.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "recordcheck.h"
#include "wording.h"

namespace {

// The slips that read a criterion's lines one off; true when there is one.
bool checkCriterionLayout(Checker& check, const std::vector<const LineRead*>& reads, const std::string& record) {
  // Has to pass before the name and separator lines are used, as they are not tested for null.
  if (checkRecordLayout(check, kCriteriaFile, reads, record, kCriterionLineMost)) return true;
  const LineRead* name = fieldRead(reads, Field::name);
  const LineRead* gap = fieldRead(reads, Field::separator);
  // Only a letter or digit makes this line a slip: a row of dashes is skipped by the programs
  // without losing a scale value.
  if (std::any_of(gap->text.begin(), gap->text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
    check.add(kCriteriaFile, gap->line,
              "the line after the name of " + record + " (" + inQuotes(name->text) + ") holds " + inQuotes(gap->text) +
                  ": the programs skip it, so it is not a scale value" + kShifted,
              "put an empty line between the name and the first scale value");
    return true;
  }
  // A scale that ended sooner has no such line, hence the null test. The text is not trimmed, so a
  // line of blanks counts as a sixth value too.
  if (const LineRead* end = fieldRead(reads, Field::scaleEnd, 5); end && !end->text.empty()) {
    check.add(kCriteriaFile, end->line,
              record + " has more than five scale values: this line is taken for the empty line that ends them "
                       "and is lost" + kShifted,
              "keep at most five scale values");
    return true;
  }
  return false;
}

// F2 on the ranking screen shows a criterion whole in a window of 14 rows: what takes more
// scrolls its first rows out of sight.
void checkCriterionRows(Checker& check, const LineRead& first, const Criterion& c, const std::string& record) {
  constexpr int kWidth = 32, kRows = 14;
  std::string text;
  // A line that is just a line break ends the list, and empty entries are passed over. Each line
  // gets a blank in front, which takes one column of the width.
  const auto add = [&](const auto& lines) {
    for (const auto& line : lines) {
      if (std::strcmp(line, "\n") == 0) break;
      if (line[0] != '\0') text += " " + std::string(line);
    }
  };
  add(c.description);
  text += "\n " + std::string(c.name) + "\n";
  add(c.scale);
  // One of the 14 rows is not counted as room, so 13 fit: a text of 15 rows loses its first 15 -
  // 13 = 2.
  const int lost = rowsTaken(text, kWidth) - (kRows - 1);
  if (lost > 0)
    check.add(kCriteriaFile, first.line,
              record + " takes more rows than the " + std::to_string(kRows) + " of its window on F2 of the ranking "
                       "screen, 31 characters wide: the first " + plural(lost, "row scrolls", "rows scroll") +
                  " out of sight",
              "keep its description and scale lines to at most 29 characters");
}

void checkCriterionContent(Checker& check, const std::vector<const LineRead*>& reads, const Criterion& c,
                           const std::string& record) {
  const LineRead* name = fieldRead(reads, Field::name);
  const int values = scaleSize(c);
  // There is no scale line to point at, so the finding names the line after the separator, where
  // the first value belongs.
  if (values == 0)
    check.add(kCriteriaFile, fieldRead(reads, Field::separator)->line + 1,
              record + " (" + inQuotes(name->text) + ") has no scale values: no grade on it shows a value",
              "write its scale values, the best first, after the line that follows its name");
  checkShown(check, kCriteriaFile, name, kCriterionNameShown, "the name of " + record);
  for (int i = 0; i < values; ++i)
    checkShown(check, kCriteriaFile, fieldRead(reads, Field::scale, i), kScaleShown, "a scale value of " + record);
  checkCriterionRows(check, *reads.front(), c, record);
}

// An empty line after the last scale value makes one more criterion, all of it past the end.
bool isTrailingEmptyCriterion(const ReadTrace& trace, int r, int m) {
  // Asking for r > 0 makes sure that there is a criterion before it, whose last line the finding
  // points at.
  return r == m - 1 && r > 0 && !hasText(recordReads(trace, r));
}

}  // namespace

int checkCriteria(Checker& check, const std::string& text) {
  ReadTrace trace;
  const int m = readCriteriaText(text, &trace);
  bool shifted = false;
  for (int r = 0; r < m; ++r) {
    const std::string record = "criterion " + std::to_string(r + 1);
    // Comes before the layout check, which is meant for criteria that have lines of their own.
    if (isTrailingEmptyCriterion(trace, r, m)) {
      check.add(kCriteriaFile, recordReads(trace, r - 1).back()->line,
                "an empty line after the last scale value begins one more criterion: the programs count " +
                    plural(m, "criterion", "criteria") + ", the last one without a name or a scale",
                "end the file with the last scale value: delete the empty lines after it");
      // The empty criterion is left out of the count, so that the alternatives are not asked for a
      // grade on it: with 4 counted by the programs, 3 grades are enough.
      return m - 1;
    }
    const auto reads = recordReads(trace, r);
    if ((shifted = checkCriterionLayout(check, reads, record))) break;
    checkCriterionContent(check, reads, criteria[r], record);
  }
  if (!shifted) checkIgnored(check, kCriteriaFile, trace, text, "criteria");
  if (m == 0)
    check.add(kCriteriaFile, 0, "the file holds no criterion: the alternatives cannot be compared",
              "write the criteria as the sample does");
  // After a layout slip this is still the full count read, not the number of criteria checked.
  return m;
}
