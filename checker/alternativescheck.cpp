/*
 * Turns the trace of reading the alternatives text into findings, one record at a time.
 * checkAlternatives has the text read into the alternatives table, then checks each record's
 * layout and, when that holds, its content: grades, text widths and the rows the description
 * takes. A layout slip ends the walk, because every later line would be judged by the wrong field.
 * The criteria table must be filled beforehand: grades are measured against its scales and
 * findings quote its names.
 */
#include "problemcheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

#include "recordcheck.h"
#include "wording.h"

namespace {

// A grade line as written by a slip: a digit, blank, digit ... layout is the only one read.
bool looksLikeGrades(std::string_view line) {
  // Blanks at the end do not count against the layout, so "1 2 " passes as "1 2" does.
  line = trimmedRight(line);
  if (line.empty()) return false;
  // Even positions must hold digits and odd ones blanks: "3 1 2" passes, "31 2" fails at position
  // 1. A single digit passes too, as a problem may have one criterion.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (i % 2 == 0 ? !(line[i] >= '0' && line[i] <= '9') : !blank(line[i])) return false;
  return true;
}

// Words the grades as gradeCharacter picks them out, so that a finding can show what a badly
// spaced line comes to. For m = 3 it gives text like "2, 1 and nothing", where a zero character
// stands for a grade that was not there.
std::string gradesAsRead(const Alternative& a, int m) {
  std::string said;
  for (int j = 0; j < m; ++j) {
    const char c = gradeCharacter(a, j);
    said += j == 0 ? "" : j + 1 == m ? " and " : ", ";
    said += c ? std::string(1, c) : std::string("nothing");
  }
  return said;
}

// j counts from 0 and the text from 1. It must lie within the criteria that were read, since the
// name comes straight from the table.
std::string criterionName(int j) {
  return "criterion " + std::to_string(j + 1) + " (" + inQuotes(trimmedRight(criteria[j].name)) + ")";
}

// The checks run from coarse to fine. An empty or badly spaced line returns at once, because the
// count and the scale test below take grade j to stand at position 2 * j.
void checkGrades(Checker& check, const LineRead& read, const Alternative& a, int m, const std::string& record) {
  const std::string_view g = trimmedRight(read.text);
  if (g.empty()) {
    check.add(kAlternativesFile, read.line,
              "the grade line of " + record + " is empty: no criterion counts for it in the choice",
              "write one grade digit per criterion, one blank between two");
    return;
  }
  bool laidOut = true;
  // Only the spacing is tested here: a letter in a grade's place passes and is told later as off
  // its scale. In "12 3" the 2 stands where a blank belongs, so the line is not laid out.
  for (std::size_t i = 0; i < g.size(); ++i)
    if ((i % 2 == 0) == blank(g[i])) laidOut = false;
  if (!laidOut) {
    std::string written;
    // Builds the suggested line by dropping the blanks and putting one between each two characters
    // left: "12 3" becomes "1 2 3".
    for (char c : g)
      if (!blank(c)) written += written.empty() ? std::string(1, c) : std::string(" ") + c;
    check.add(kAlternativesFile, read.line,
              "the grade line " + inQuotes(g) + " of " + record + " is read as " + gradesAsRead(a, m) +
                  ": the programs take every second character as a grade",
              "write one digit per criterion with one blank between two: " + inQuotes(written));
    return;
  }
  // With the layout proved and the end trimmed, n grades take 2n - 1 characters, so "1 2 3" with
  // its 5 gives (5 + 1) / 2 = 3.
  const int given = static_cast<int>(g.size() + 1) / 2;
  // The number of grades given is also the index of the first criterion without one: with 2 grades
  // for 4 criteria, criterionName(2) names criterion 3.
  if (given < m)
    check.add(kAlternativesFile, read.line,
              "the grade line of " + record + " has " + plural(given, "grade", "grades") + " for " +
                  plural(m, "criterion", "criteria") + ": " + criterionName(given) +
                  (given + 1 < m ? " and those after it have no grade and count" : " has no grade and counts") +
                  " for neither side",
              std::string("add a grade for every criterion, in the order of ") + kCriteriaFile);
  else if (given > m)
    check.add(kAlternativesFile, read.line,
              "the grade line of " + record + " has " + plural(given, "grade", "grades") + " for " +
                  plural(m, "criterion", "criteria") + ": the programs ignore the grades past the last criterion",
              "remove the extra grades, or add the criteria they are meant for");
  // The smaller of the two counts keeps the index within both the line and the criteria. A missing
  // or extra grade was told above and does not stop the others from being checked.
  for (int j = 0; j < std::min(given, m); ++j) {
    const int values = scaleSize(criteria[j]);
    const char c = g[2 * static_cast<std::size_t>(j)];
    // A scale of 3 values admits '1' to '3'. A criterion without values is passed over, as there
    // is nothing to measure against and checkCriterionContent reports it. Below '1' counts as
    // better because the best value comes first on a scale.
    if (values == 0 || (c >= '1' && c < '1' + values)) continue;
    check.add(kAlternativesFile, read.line,
              "the grade " + inQuotes(std::string(1, c)) + " of " + record + " on " + criterionName(j) +
                  " is not on its scale of " + plural(values, "value", "values") +
                  ": the screens show no value for it, and the choice counts it as " +
                  (c < '1' ? "better" : "worse") + " than every real value",
              "use a grade from 1 to " + std::to_string(values));
  }
}

// A screen that writes an alternative's description above its name (each line after a
// prefix) and the criterion values from a row below them, over whatever is there.
struct DescriptionScreen {
  const char* name;
  int width;  // of its window, frame to frame
  const char* prefix;
  int valuesRow;              // the window row of the first criterion value...
  int valuesRowPerCriterion;  // ...moved by this for each criterion
  int rowsAfterName;          // kept clear below the name (the grade line and the row before it)
  int fewerCriteria;          // it shows the description only while the problem has fewer criteria
};
// One more than the most criteria, so the test m >= fewerCriteria does not hold for any m up to
// kMaxCriteria. It also marks the screens whose findings need no words about a limit.
constexpr int kAlways = kMaxCriteria + 1;
// The order matters: checkDescriptionRows takes its advice from the first screen that overflows,
// so the tightest belongs at the front.
constexpr std::array<DescriptionScreen, 4> kDescriptionScreens{{
    {"ranking", 32, " ", 4, 0, 0, 6},
    {"comparison", 37, "", 7, 0, 0, kAlways},
    {"selection", 43, " ", 7, 0, 0, kAlways},
    {"alternatives view", 73, "", 19, -1, 2, kAlways},
}};

// Rows for the description above the name, and the characters a row of it holds. The
// description starts on row 1 and an empty row parts it from the name.
int roomAbove(const DescriptionScreen& screen, int m) {
  // The 3 stands for the frame row 0, the empty row and the name row. The ranking screen has its
  // values on row 4, which leaves 4 - 3 = 1 row. The alternatives view with 4 criteria has 19 - 4
  // - 3 - 2 = 10, and loses one for each further criterion.
  return screen.valuesRow + screen.valuesRowPerCriterion * m - 3 - screen.rowsAfterName;
}
// The frame takes 2 columns and the prefix its own length: 32 - 2 - 1 = 29 for the ranking screen.
int rowLength(const DescriptionScreen& screen) { return screen.width - 2 - static_cast<int>(std::strlen(screen.prefix)); }

// Each screen where the description takes more rows than there is room for above the name,
// the tightest first: what comes after it is pushed into the criterion values.
void checkDescriptionRows(Checker& check, const LineRead& first, const Alternative& a, int m,
                          const std::string& record) {
  // All the overflowing screens are gathered into one finding, told holding the clause for each
  // and mend the one piece of advice.
  std::string told, mend;
  for (const DescriptionScreen& screen : kDescriptionScreens) {
    if (m >= screen.fewerCriteria) continue;
    int rows = 0;
    // Empty entries of the description take no row. The prefix is put on before counting, since it
    // uses up width and can push a line into another row.
    for (const auto& line : a.description)
      if (line[0] != '\0') rows += rowsTaken(screen.prefix + std::string(line), screen.width);
    const int room = roomAbove(screen, m);
    if (rows <= room) continue;
    const bool limited = screen.fewerCriteria != kAlways;
    // This local text hides the criteria table for the rest of the loop body.
    const std::string criteria = std::to_string(screen.fewerCriteria) + " criteria";
    // Set once, by the first screen that overflows. On the ranking screen, the advice can also be
    // to have 6 criteria or more, as the description is not shown there then.
    if (mend.empty())
      mend = "keep the description to " + plural(room, "line", "lines") + " of at most " +
             std::to_string(rowLength(screen)) + " characters" +
             (limited ? ", or give the problem " + criteria + " or more" : "");
    told += (told.empty() ? "" : "; ") + std::to_string(rows) + " rows on the " + screen.name + " screen" +
            (limited ? " (it shows descriptions while there are fewer than " + criteria + ")" : "") +
            ", which has room for " + plural(room, "row", "rows") + " of " + std::to_string(rowLength(screen)) +
            " characters above the name" + (screen.rowsAfterName ? " and the grade line" : "");
  }
  if (!told.empty())
    check.add(kAlternativesFile, first.line,
              "the description of " + record + " takes " + told +
                  ": what comes after it runs into the criterion values, which are written over it",
              mend);
}

// Reports the record that met the end of the file, at its last line that is really there. At least
// one line must not be past the end, because the search result is used directly; the caller asks
// hasText first.
void checkLostAlternative(Checker& check, const std::vector<const LineRead*>& reads, const std::string& record,
                          int n) {
  // The file may have ended before the name was reached, so the name is quoted only when it was
  // read.
  const LineRead* name = fieldRead(reads, Field::name);
  const LineRead* last = *std::find_if(reads.rbegin(), reads.rend(), [](const LineRead* x) { return !x->past; });
  check.add(kAlternativesFile, last->line,
            "the file ends before the empty line that closes " + record +
                (name && !name->past ? " (" + inQuotes(name->text) + ")" : std::string()) +
                ": the programs leave it out and see " + plural(n, "alternative", "alternatives"),
            "end the file with an empty line after the last grade line");
}

// Asks for two letters or more, so that a grade line with one stray letter still goes to
// checkGrades. The cast is needed because isalpha is undefined for negative values, which letters
// beyond ASCII can have as plain char.
bool holdsWords(std::string_view line) {
  return std::count_if(line.begin(), line.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) > 1;
}

// The slips that read an alternative's lines one off; true when there is one.
bool checkAlternativeLayout(Checker& check, const std::vector<const LineRead*>& reads, const std::string& record) {
  // This must come first: the tests below use the name, separator and grade lines without asking
  // whether they were found. Each slip returns at once, since those after it would mostly be its
  // consequences.
  if (checkRecordLayout(check, kAlternativesFile, reads, record, kAlternativeLineMost)) return true;
  const LineRead* name = fieldRead(reads, Field::name);
  if (looksLikeGrades(name->text)) {
    check.add(kAlternativesFile, name->line,
              "the name of " + record + " reads " + inQuotes(name->text) +
                  ", a grade line: its description is missing, so its name was taken for the description" + kShifted,
              "write 1 to 5 description lines and an empty line before the name");
    return true;
  }
  const LineRead* gap = fieldRead(reads, Field::separator);
  if (!trimmedRight(gap->text).empty()) {
    check.add(kAlternativesFile, gap->line,
              "the line after the name of " + record + " should be empty, but holds " + inQuotes(gap->text) +
                  ": the programs skip it and take the next line for the grade line" + kShifted,
              "put an empty line between the name and the grade line");
    return true;
  }
  const LineRead* grades = fieldRead(reads, Field::grades);
  // Both tests are needed. A line such as "12 3" is no proper grade line but holds no words
  // either, so it is left to checkGrades, which explains how it is read.
  if (!looksLikeGrades(grades->text) && holdsWords(grades->text)) {
    check.add(kAlternativesFile, grades->line,
              "the line read as the grade line of " + record + " holds text: " + inQuotes(grades->text) + kShifted,
              "lay the alternative out as description, empty line, name, empty line, grades, empty line");
    return true;
  }
  return false;
}

// Meant for records that passed checkAlternativeLayout: the grade and first description lines are
// used without a null test.
void checkAlternativeContent(Checker& check, const std::vector<const LineRead*>& reads, const Alternative& a, int m,
                             const std::string& record) {
  checkGrades(check, *fieldRead(reads, Field::grades), a, m, record);
  // This is the second separator of the record. Text in it is skipped without moving the lines
  // that follow, so it is told here and does not count as a layout slip.
  if (const LineRead* after = fieldRead(reads, Field::separator, 1); after && !trimmedRight(after->text).empty())
    check.add(kAlternativesFile, after->line,
              "the line after the grade line of " + record + " should be empty, but holds " + inQuotes(after->text) +
                  ": the programs skip it",
              "put an empty line after every grade line");
  for (int i = 0; i < countOf(reads, Field::description); ++i)
    checkShown(check, kAlternativesFile, fieldRead(reads, Field::description, i), kDescriptionShown,
               "a description line of " + record, "the rest runs on into the next row");
  checkDescriptionRows(check, *fieldRead(reads, Field::description), a, m, record);
  checkShown(check, kAlternativesFile, fieldRead(reads, Field::name), kAlternativeNameShown, "the name of " + record);
}

}  // namespace

// m is the number of criteria to hold the grades against, and the criteria table must belong to
// the same problem. Returns the number of complete alternatives, whatever findings were made.
int checkAlternatives(Checker& check, const std::string& text, int m) {
  ReadTrace trace;
  const int n = readAlternativesText(text, &trace);
  bool shifted = false;
  // Goes one past the count on purpose: record n, if there is one, is an alternative that the end
  // of the file cut off.
  for (int r = 0; r <= n && r < kMaxAlternatives; ++r) {
    const auto reads = recordReads(trace, r);
    if (reads.empty()) break;
    const std::string record = "alternative " + std::to_string(r + 1);
    if (r == n) {  // it met the end of the file, so it does not count
      if (hasText(reads)) checkLostAlternative(check, reads, record, n);
      break;
    }
    if ((shifted = checkAlternativeLayout(check, reads, record))) break;
    checkAlternativeContent(check, reads, alternatives[r], m, record);
  }
  // After a shift the leftover text would only repeat the slip already told, so it is not looked
  // at.
  if (!shifted) checkIgnored(check, kAlternativesFile, trace, text, "alternatives");
  // Any earlier finding on the file holds this one back. When the only alternative lacks its
  // closing line, for example, checkLostAlternative has already said why none counts.
  if (n == 0 && check.clean(kAlternativesFile))
    check.add(kAlternativesFile, 0, "the file holds no alternative: there is nothing to choose from",
              "write the alternatives as the sample does");
  return n;
}
