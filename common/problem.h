#pragma once
// Problem records and the problem files: alternatives with their grades, criteria with
// their verbal scales.

#include <array>

constexpr int kMaxAlternatives = 10;
constexpr int kMaxCriteria = 10;
constexpr int kLineSize = 81;  // 80 characters and the NUL; a line keeps its '\n'

struct Alternative {
  char description[5][kLineSize] = {};
  char name[kLineSize] = {};
  char grades[kLineSize] = {};
};

struct Criterion {
  char description[5][kLineSize] = {};
  char name[kLineSize] = {};
  char scale[5][kLineSize] = {};
};

// The program that links this code: the display forms and messages differ by program.
enum class Program { kelvora, kelvora1, kelvor02, kelvora2, kelvora3, kelvora4, kelvora5, kelvhelp };
void usePrograms(Program program);  // called once at start; kelvora by default
Program runningProgram();

extern std::array<Alternative, kMaxAlternatives> alternatives;
extern std::array<Criterion, kMaxCriteria> criteria;
// The count the last readCriteria found (the kelvora3 form of printAlternative needs it).
extern int criteriaCount;

// Count read (at most 10), or -1 when the file cannot be opened (the table is then unchanged).
// A NUL byte in the file is read as a blank.
int readAlternatives(const char* file = "kelvalt1.dat");
// Writes records 1..n, replacing the file atomically; returns n. When the file cannot be
// written, " File <NAME> was not written. Press any key " is shown at the cursor, a key
// is waited for, and the old file stays.
int writeAlternatives(const char* file, int n);
// Reads kelvattr.dat; 0 when it cannot be opened.
int readCriteria();
// The character at position 2j of the grade line minus '0'; the caller checks the range
// 1..5. Past the end of the buffer it is '\0' - '0', as at the end of the line.
int gradeOf(const Alternative& a, int j);
// The grade character of criterion j as the stages compare it, or 0 once the grade line
// has ended before it: a grade one side lacks is no evidence for either side.
char gradeCharacter(const Alternative& a, int j);
// The scale value line for grades 1..5, "" for any other grade.
const char* scaleText(const Criterion& c, int grade);
