#pragma once
// What differs between the programs that link this code: display formats and messages.
// One row per program; usePrograms picks the row.

#include "problem.h"

struct Forms {
  const char* description;   // each non-empty description line; nullptr: not shown
  int descriptionCriteria;   // descriptions only while the problem has fewer criteria
  const char* name;
  const char* grades;        // nullptr: not shown
  const char* criterionDescription;
  const char* criterionName;
  const char* criterionScale;
  const char* gradeNumber;   // written at column 29 after each scale text; nullptr: none
};

// Called once at start by the programs that show the problem: the running program
// (setRunningProgram), its display forms, and a file that could not be written held on
// the screen until a key.
void usePrograms(Program program);
const Forms& forms();
