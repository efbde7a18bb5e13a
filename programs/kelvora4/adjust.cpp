/*
 * Changes grades on a private copy of the alternatives, so that nothing reaches the shared table
 * until keepAdjustment. startAdjustment must run first; it fixes the row range on which the moves,
 * grade changes and marks all rely. adjustmentEvents finds the changes by comparing the copy with
 * the table, which is why it has to run before the copy is kept.
 */
#include "adjust.h"

#include <algorithm>

void startAdjustment(Adjustment& adj, Pair pair, int n, int m) {
  adj = Adjustment{};
  adj.n = std::clamp(n, 0, kMaxAlternatives);
  adj.m = std::clamp(m, 0, kMaxCriteria);
  // Eight criteria or fewer start on row 8. Ten start on min(8, 16 - 10) = 6 and so end on row 15.
  adj.firstRow = adj.row = std::min(kFirstRow, kLastCriterionRow + 1 - adj.m);
  adj.pair[0] = pair.first;
  adj.pair[1] = pair.second;
  std::copy_n(alternatives.begin(), adj.n, adj.work.begin());
  for (auto& list : adj.marks) list.fill(-1);
}

Alternative* sideRecord(Adjustment& adj, Side side) {
  const int number = adj.pair[sideIndex(side)];
  return number >= 1 && number <= adj.n ? &adj.work[number - 1] : nullptr;
}

void moveUp(Adjustment& adj) {
  if (adj.m > 0) adj.row = adj.row == adj.firstRow ? adj.firstRow + adj.m - 1 : adj.row - 1;
}

void moveDown(Adjustment& adj) {
  if (adj.m > 0) adj.row = adj.row == adj.firstRow + adj.m - 1 ? adj.firstRow : adj.row + 1;
}

bool changeGrade(Adjustment& adj, int delta) {
  Alternative* record = sideRecord(adj, adj.side);
  // The bar's row gives the criterion, counted from 0.
  const int c = adj.row - adj.firstRow;
  if (record == nullptr || c < 0 || c >= adj.m) return false;
  // Grades stand at every second character: criterion 3 is at position 6.
  char& grade = record->grades[2 * c];
  if (grade < '0' || grade > '9') return false;
  // A grade past its scale would read as worse than every value the criterion has.
  const char worst = static_cast<char>('0' + std::max(1, scaleSize(criteria[c])));
  // A grade already past the worst value can still be improved, but not made worse.
  if ((delta < 0 && grade > '1') || (delta > 0 && grade < worst)) {
    grade = static_cast<char>(grade + delta);
    return true;
  }
  return false;
}

int markedCriterion(const Adjustment& adj, int key) {
  return key >= '1' && key <= '0' + adj.m ? key - '1' : -1;
}

bool markCriterion(Adjustment& adj, int c) {
  // The bar moves even when the mark is then refused.
  adj.row = adj.firstRow + c;
  for (const auto& list : adj.marks)
    if (std::find(list.begin(), list.end(), c) != list.end()) return false;
  int& count = adj.marked[sideIndex(adj.side)];
  if (count >= adj.m) return false;
  adj.marks[sideIndex(adj.side)][count++] = static_cast<int16_t>(c);
  return true;
}

void keepAdjustment(const Adjustment& adj) { std::copy_n(adj.work.begin(), adj.n, alternatives.begin()); }

std::vector<LogEvent> adjustmentEvents(const Adjustment& adj) {
  std::vector<LogEvent> events;
  for (int k = 0; k < adj.n; ++k) {
    for (int c = 0; c < adj.m; ++c) {
      // Compares with the shared table, which still has the old grades.
      const int before = gradeOf(alternatives[k], c), after = gradeOf(adj.work[k], c);
      if (before == after) continue;
      events.push_back(logEvent("grade")
                           .add("alternative", alternativeName(alternatives[k]))
                           .add("criterion", criterionName(c))
                           .add("old", before)
                           .add("old_value", scaleValue(c, before))
                           .add("new", after)
                           .add("new_value", scaleValue(c, after)));
    }
  }
  return events;
}
