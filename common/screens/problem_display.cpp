// The problem's records in windows.

#include <algorithm>
#include <cstring>

#include "forms.h"
#include "pc.h"
#include "problem.h"
#include "problem_display.h"
#include "scr.h"
#include "win.h"

namespace {

constexpr int kGradeNumberColumn = 29;

// Writes each line with the format up to the first that is the line end alone; an empty
// line writes nothing of its own.
template <std::size_t N>
void printLines(const char (&lines)[N][kLineSize], const char* format) {
  for (const auto& line : lines) {
    if (std::strcmp(line, "\n") == 0) break;
    if (line[0] != '\0') win_printf(format, line);
  }
}

// The beginning of a name, as stored: a shorter name keeps its line end.
void printCut(const char* name, std::size_t cut, bool plainOutput) {
  char text[kLineSize] = {};
  std::strncpy(text, name, std::min(cut, sizeof text - 1));
  if (plainOutput)
    pc::dos_printf("%s", text);
  else
    win_puts(text);
}

// A scale text at the cursor of the current window, kept within its row: cut before the
// right frame (and before the grade number, where one follows), and its line end left out
// on the last inside row, so that a long value or a value on the bottom row never scrolls
// the window.
void putInRow(const char* text, bool gradeNumberFollows) {
  char row[kLineSize] = {};
  const int end = gradeNumberFollows ? std::min(kGradeNumberColumn, scr.width) : scr.width;
  const int room = std::max(end - 1 - scr.column, 0);
  const auto length = std::min<std::size_t>(std::strcspn(text, "\n"), static_cast<std::size_t>(room));
  std::memcpy(row, text, length);
  if (text[std::strcspn(text, "\n")] == '\n' && scr.row < scr.height - 1) row[length] = '\n';
  win_puts(row);
}

}  // namespace

void printAlternative(const Alternative& a) {
  const Forms& f = forms();
  if (f.description && criteriaCount < f.descriptionCriteria)
    for (const auto& line : a.description)
      if (line[0] != '\0') win_printf(f.description, line);
  win_printf(f.name, a.name);
  if (f.grades) win_printf(f.grades, a.grades);
}

void printCriterion(const Criterion& c) {
  const Forms& f = forms();
  win_clear_screen();
  printLines(c.description, f.criterionDescription);
  win_printf(f.criterionName, c.name);
  printLines(c.scale, f.criterionScale);
}

void showCriterionValues(int window, int firstRow, int column, const Alternative& a) {
  const Forms& f = forms();
  // Only criteria that exist: a longer grade line would run rows past the window.
  for (int j = 0; j < std::min(criteriaCount, kMaxCriteria); ++j) {
    char digit = a.grades[2 * j];
    if (digit == '\0' || digit == '\n') break;  // the end of the grade line
    int grade = gradeOf(a, j);
    win_goto(window, firstRow + j, column);
    putInRow(scaleText(criteria[j], grade), f.gradeNumber != nullptr);
    if (f.gradeNumber) {
      win_goto(window, firstRow + j, kGradeNumberColumn);
      win_printf(f.gradeNumber, grade);
    }
  }
}

void printShortName(const char* name, int window, int row, int column) {
  if (window >= 0) win_goto(window, row, column);
  printCut(name, 10, window < 0);
}

void printShortName(const char* name) { printCut(name, 12, false); }
