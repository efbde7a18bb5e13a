#pragma once
// Adjusting the grades of the pair's two alternatives on a working copy of the table, with
// the criteria the user marks on each side.

#include <array>
#include <cstdint>
#include <vector>

#include "exchange.h"
#include "problem.h"
#include "record.h"

constexpr int kFirstRow = 8;           // criterion c sits on row firstRow + c, usually this one
constexpr int kLastCriterionRow = 15;  // the last row above the adjustment window

struct Adjustment {
  int n = 0, m = 0;
  int16_t pair[2] = {1, 2};   // by sideIndex: alternative numbers from 1
  std::array<Alternative, kMaxAlternatives> work;
  Side side = Side::a;
  int firstRow = kFirstRow;   // higher with more than eight criteria, so that all stay in view
  int row = kFirstRow;
  std::array<int16_t, kMaxCriteria> marks[2];  // by sideIndex, in marking order, -1 where empty
  int marked[2] = {0, 0};
};

// The working copy of the n alternatives read, side A, the first criterion, no marks.
void startAdjustment(Adjustment& adj, Pair pair, int n, int m);
// The record shown on a side, or nullptr when the pair names no alternative that was read.
Alternative* sideRecord(Adjustment& adj, Side side);

void moveUp(Adjustment& adj);    // from the first criterion to the last
void moveDown(Adjustment& adj);  // from the last criterion to the first
// Grade of the current side on the current row's criterion: delta -1 ("+") makes it better
// down to "1", +1 ("-") worse up to the last value of the criterion's scale. Only grade
// digits change; false when the grade stayed.
bool changeGrade(Adjustment& adj, int delta);
// The criterion of a marking key: "1" for the first up to ":" for the tenth; -1 for others.
int markedCriterion(const Adjustment& adj, int key);
// Puts the bar on the criterion and marks it for the current side unless either side has
// it marked already. True when the mark was added.
bool markCriterion(Adjustment& adj, int c);
// The changed grades become the alternatives table.
void keepAdjustment(const Adjustment& adj);
// The record of the grades the working copy changed (criterion, old and new grade with
// their scale values), before keepAdjustment.
std::vector<LogEvent> adjustmentEvents(const Adjustment& adj);
