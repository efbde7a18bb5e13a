#pragma once
// Problem records and the problem files: alternatives with their grades, criteria with
// their verbal scales.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pc.h"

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

// The program that links this code: the record names it, and the display forms and
// messages differ by program.
enum class Program { kelvora, kelvora1, kelvor02, kelvora2, kelvora3, kelvora4, kelvora5, kelvhelp };
// Called once at start (kelvora by default; usePrograms calls it); also removes what a
// killed write of the suite's files left in the current directory.
void setRunningProgram(Program program);
Program runningProgram();

// How a file that could not be written is told to the user: the message is written at the
// cursor, and the stage screens then wait for a key (usePrograms sets that).
using WriteFailureReport = void (*)(const char* message);
void reportWriteFailuresWith(WriteFailureReport report);
void reportWriteFailure(const char* message);

extern std::array<Alternative, kMaxAlternatives> alternatives;
extern std::array<Criterion, kMaxCriteria> criteria;
// The count the last readCriteria found (the kelvora3 form of printAlternative needs it).
extern int criteriaCount;

// Count read (at most 10), or -1 when the file cannot be opened (the table is then unchanged).
// A NUL byte in the file is read as a blank.
int readAlternatives(const char* file = "kelvalt1.dat");
// Writes records 1..n, replacing the file atomically; returns n. When the file cannot be
// written, " File <NAME> was not written. Press any key " is shown at the cursor, a key
// is waited for, and the old file stays. A working copy with results of the user's is
// kept lasting; a plain copy of the master set need not wait for the disk.
int writeAlternatives(const char* file, int n, pc::Durability durability = pc::Durability::lasting);
// Reads kelvattr.dat; 0 when it cannot be opened.
int readCriteria();
// The character at position 2j of the grade line minus '0'; the caller checks the range
// 1..5. Past the end of the buffer it is '\0' - '0', as at the end of the line.
int gradeOf(const Alternative& a, int j);
// The grade character of criterion j as the stages compare it, or 0 once the grade line
// has ended before it: a grade one side lacks is no evidence for either side.
char gradeCharacter(const Alternative& a, int j);
// The diagnostic side of the two readers, for the checker: every line a read took, where
// it lies in the file and what it was taken as.
enum class Field { description, descriptionEnd, name, separator, grades, scale, scaleEnd };
struct LineRead {
  int record = 0;  // from 0, counted or not
  Field field = Field::description;
  int index = 0;   // description or scale line, from 0
  int line = 0;    // in the file, from 1
  bool past = false;  // nothing was left to read: the line end alone was given
  bool cut = false;   // longer than a read takes: its rest is read as the next line
  std::string text;   // as stored, without its line end
};
struct ReadTrace {
  std::vector<LineRead> reads;
  int ignoredFrom = 0;  // the first line left unread once the table was full (0: none)
};
// The readers over a file's text ('\n' line ends), filling the table as readAlternatives
// and readCriteria do, and noting each read in the trace when one is given.
int readAlternativesText(std::string_view text, ReadTrace* trace = nullptr);
int readCriteriaText(std::string_view text, ReadTrace* trace = nullptr);
// The longest line each file's reads take whole, before its line end.
constexpr int kAlternativeLineMost = 78;
constexpr int kCriterionLineMost = 79;

// The number of values of the criterion's scale (the lines before the first empty one).
int scaleSize(const Criterion& c);
// The scale value line for grades 1..5, "" for any other grade.
const char* scaleText(const Criterion& c, int grade);
