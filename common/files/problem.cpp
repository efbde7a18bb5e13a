#include "problem.h"

#include <cctype>
#include <cstring>
#include <string>

#include "pc.h"
#include "problemfolder.h"
#include "textread.h"

std::array<Alternative, kMaxAlternatives> alternatives;
std::array<Criterion, kMaxCriteria> criteria;
int criteriaCount = 0;

namespace {

constexpr int kAlternativeRead = kAlternativeLineMost + 1;  // a read's limit, line end included
constexpr int kCriterionRead = kCriterionLineMost + 1;

bool isLineEnd(const char* line) { return std::strcmp(line, "\n") == 0; }

// One record's reads, noted in the trace when there is one.
struct Reading {
  TextReader& in;
  int limit;
  ReadTrace* trace;
  int record;

  void take(char* out, Field field, int index = 0) {
    const int taken = in.line(out, limit);
    if (!trace) return;
    const std::size_t length = std::strlen(out);
    const bool ended = length > 0 && out[length - 1] == '\n';
    trace->reads.push_back({record, field, index, in.lineNumber(), taken == 0, !ended && in.more(),
                            std::string(out, ended ? length - 1 : length)});
  }
};

// Description or scale lines up to the first empty line; after the fifth the next line is
// taken as the empty line that ends the list.
void readList(Reading& in, char (&lines)[5][kLineSize], Field field, Field end) {
  char line[kLineSize];
  for (int i = 0; i < 5; ++i) {
    in.take(line, field, i);
    if (isLineEnd(line)) {
      if (in.trace) in.trace->reads.back().field = end;
      return;
    }
    std::memcpy(lines[i], line, sizeof line);
  }
  in.take(line, end, 5);
}

void readAlternative(Reading& in, Alternative& a) {
  char separator[kLineSize];
  readList(in, a.description, Field::description, Field::descriptionEnd);
  in.take(a.name, Field::name);
  in.take(separator, Field::separator);
  in.take(a.grades, Field::grades);
  in.take(separator, Field::separator, 1);
}

void readCriterion(Reading& in, Criterion& c) {
  char separator[kLineSize];
  readList(in, c.description, Field::description, Field::descriptionEnd);
  in.take(c.name, Field::name);
  in.take(separator, Field::separator);
  readList(in, c.scale, Field::scale, Field::scaleEnd);
}

// Where reading stopped with text left over once the table was full.
void noteIgnored(const TextReader& in, ReadTrace* trace) {
  if (trace && in.more()) trace->ignoredFrom = trace->reads.empty() ? 1 : trace->reads.back().line + 1;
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

int readAlternativesText(std::string_view text, ReadTrace* trace) {
  TextReader in(text);
  int count = 0;
  while (count < kMaxAlternatives && !in.atEnd()) {
    Alternative a;
    Reading reading{in, kAlternativeRead, trace, count};
    readAlternative(reading, a);
    if (in.atEnd()) return count;  // a record cut short by the end of the file does not count
    alternatives[count++] = a;
  }
  noteIgnored(in, trace);
  return count;
}

int readAlternatives(const char* file) {
  auto text = pc::read_text_file(file);
  return text ? readAlternativesText(*text) : -1;
}

int writeAlternatives(const char* file, int n, pc::Durability durability) {
  std::string out;
  for (int i = 0; i < n && i < kMaxAlternatives; ++i) appendAlternative(out, alternatives[i]);
  if (!pc::write_text_file(file, out, durability)) reportWriteFailure((" File " + upper(file) + " was not written").c_str());
  return n;
}

int readCriteriaText(std::string_view text, ReadTrace* trace) {
  TextReader in(text);
  int count = 0;
  while (count < kMaxCriteria && !in.atEnd()) {
    Criterion c;
    Reading reading{in, kCriterionRead, trace, count};
    readCriterion(reading, c);
    criteria[count++] = c;  // counts even when the end of the file came inside it
  }
  if (count == kMaxCriteria) noteIgnored(in, trace);
  criteriaCount = count;
  return count;
}

int readCriteria() {
  auto text = pc::read_text_file(kCriteriaFile);
  if (!text) {
    // " я не смог открыть файл " in code page 866
    pc::dos_printf(" \xEF \xAD\xA5 \xE1\xAC\xAE\xA3 \xAE\xE2\xAA\xE0\xEB\xE2\xEC \xE4\xA0\xA9\xAB \"%s\".\n", kCriteriaFile);
    criteriaCount = 0;
    return 0;
  }
  return readCriteriaText(*text);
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
