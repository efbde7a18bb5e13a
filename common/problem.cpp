#include "problem.h"

#include <cctype>
#include <cstring>
#include <string>

#include "failure.h"
#include "pc.h"
#include "textread.h"

std::array<Alternative, kMaxAlternatives> alternatives;
std::array<Criterion, kMaxCriteria> criteria;
int criteriaCount = 0;

namespace {

// A read takes at most this many characters, the line end included.
constexpr int kAlternativeRead = 79;
constexpr int kCriterionRead = 80;

bool isLineEnd(const char* line) { return std::strcmp(line, "\n") == 0; }

// Description or scale lines up to the first empty line; after the fifth the next line is
// taken as the empty line that ends the list.
void readList(TextReader& in, char (&lines)[5][kLineSize], int limit) {
  char line[kLineSize];
  for (auto& stored : lines) {
    in.line(line, limit);
    if (isLineEnd(line)) return;
    std::memcpy(stored, line, sizeof line);
  }
  in.line(line, limit);
}

void readAlternative(TextReader& in, Alternative& a) {
  char separator[kLineSize];
  readList(in, a.description, kAlternativeRead);
  in.line(a.name, kAlternativeRead);
  in.line(separator, kAlternativeRead);
  in.line(a.grades, kAlternativeRead);
  in.line(separator, kAlternativeRead);
}

void readCriterion(TextReader& in, Criterion& c) {
  char separator[kLineSize];
  readList(in, c.description, kCriterionRead);
  in.line(c.name, kCriterionRead);
  in.line(separator, kCriterionRead);
  readList(in, c.scale, kCriterionRead);
}

void appendAlternative(std::string& out, const Alternative& a) {
  for (const auto& line : a.description) {
    if (isLineEnd(line)) break;
    out += line;
  }
  out += '\n';
  out += a.name;
  out += '\n';
  out += a.grades;
  out += '\n';
}

std::string upper(const char* text) {
  std::string s(text);
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int readAlternatives(const char* file) {
  auto text = pc::read_text_file(file);
  if (!text) return -1;
  TextReader in(*text);
  int count = 0;
  while (count < kMaxAlternatives && !in.atEnd()) {
    Alternative a;
    readAlternative(in, a);
    if (in.atEnd()) break;  // a record cut short by the end of the file does not count
    alternatives[count++] = a;
  }
  return count;
}

int writeAlternatives(const char* file, int n) {
  std::string out;
  for (int i = 0; i < n && i < kMaxAlternatives; ++i) appendAlternative(out, alternatives[i]);
  if (!pc::write_text_file(file, out)) reportWriteFailure((" File " + upper(file) + " was not written").c_str());
  return n;
}

int readCriteria() {
  auto text = pc::read_text_file("kelvattr.dat");
  if (!text) {
    // " я не смог открыть файл " in code page 866
    pc::dos_printf(" \xEF \xAD\xA5 \xE1\xAC\xAE\xA3 \xAE\xE2\xAA\xE0\xEB\xE2\xEC \xE4\xA0\xA9\xAB \"%s\".\n", "kelvattr.dat");
    criteriaCount = 0;
    return 0;
  }
  TextReader in(*text);
  int count = 0;
  while (count < kMaxCriteria && !in.atEnd()) {
    Criterion c;
    readCriterion(in, c);
    criteria[count++] = c;  // counts even when the end of the file came inside it
  }
  criteriaCount = count;
  return count;
}

int gradeOf(const Alternative& a, int j) {
  unsigned char c = j >= 0 && 2 * j < kLineSize ? static_cast<unsigned char>(a.grades[2 * j]) : 0;
  return c - '0';
}

char gradeCharacter(const Alternative& a, int j) {
  if (j < 0 || 2 * j >= kLineSize) return 0;
  for (int i = 0; i <= 2 * j; ++i)
    if (a.grades[i] == '\0' || a.grades[i] == '\n') return 0;
  return a.grades[2 * j];
}

int scaleSize(const Criterion& c) {
  int size = 0;
  while (size < 5 && c.scale[size][0] != '\0') ++size;
  return size;
}

const char* scaleText(const Criterion& c, int grade) { return grade >= 1 && grade <= 5 ? c.scale[grade - 1] : ""; }
