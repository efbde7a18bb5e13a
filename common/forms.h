#pragma once
// What differs between the programs that link this code: display formats and messages.
// One row per program; usePrograms picks the row.

struct Forms {
  const char* description;   // each non-empty description line; nullptr: not shown
  int descriptionCriteria;   // descriptions only while the problem has fewer criteria
  const char* name;
  const char* grades;        // nullptr: not shown
  const char* criterionDescription;
  const char* criterionName;
  const char* criterionScale;
  const char* gradeNumber;   // written at column 29 after each scale text; nullptr: none
  const char* choiceEcho;    // written with the pair after ke_choice is read; nullptr: none
};

const Forms& forms();
