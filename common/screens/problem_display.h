#pragma once
// The problem's records in windows: the display forms of the programs that show them.

#include "problem.h"

void printAlternative(const Alternative& a);
void printCriterion(const Criterion& c);
// One row per criterion from firstRow: the scale text the grade selects (none outside 1..5),
// and in some programs the grade number at column 29. Stops at the end of the grade line
// and after the criteria that exist (criteriaCount).
void showCriterionValues(int window, int firstRow, int column, const Alternative& a);
// The first 10 characters at (row, column) of the window, or at the cursor with plain
// formatted output when window < 0.
void printShortName(const char* name, int window, int row, int column);
// The first 12 characters at the cursor of the current window (criterion names).
void printShortName(const char* name);
