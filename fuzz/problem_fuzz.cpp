// Fuzz target: any bytes as the alternatives file and the criteria file are read within
// the tables and the line buffers, can be shown in every program's form, and what was
// read is written back so that reading it again gives the same records.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "forms.h"
#include "problem.h"
#include "problem_display.h"
#include "sandbox.h"
#include "win.h"

namespace {

bool fits(const char* line, std::size_t most) { return strnlen(line, kLineSize) <= most; }

bool same(const Alternative& a, const Alternative& b) {
  for (int i = 0; i < 5; ++i)
    if (std::strcmp(a.description[i], b.description[i]) != 0) return false;
  return std::strcmp(a.name, b.name) == 0 && std::strcmp(a.grades, b.grades) == 0;
}

void checkLines(int n, int m) {
  if (n < 0 || n > kMaxAlternatives || m < 0 || m > kMaxCriteria) std::abort();
  for (const auto& a : alternatives) {
    for (const auto& d : a.description)
      if (!fits(d, 79)) std::abort();
    if (!fits(a.name, 79) || !fits(a.grades, 79)) std::abort();
  }
  for (const auto& c : criteria) {
    for (int i = 0; i < 5; ++i)
      if (!fits(c.description[i], 80) || !fits(c.scale[i], 80)) std::abort();
    if (!fits(c.name, 80)) std::abort();
  }
}

void show(int n, int m) {
  int window = win_open(1, 1, 22, 78, 7, 1, 1);
  for (Program p : {Program::kelvora1, Program::kelvor02, Program::kelvora2, Program::kelvora3, Program::kelvora4,
                    Program::kelvora5}) {
    usePrograms(p);
    for (int i = 0; i < n; ++i) {
      printAlternative(alternatives[i]);
      showCriterionValues(window, 2, 2, alternatives[i]);
      printShortName(alternatives[i].name, window, 1, 1);
    }
    for (int j = 0; j < m; ++j) {
      printCriterion(criteria[j]);
      printShortName(criteria[j].name);
    }
  }
  win_close(window);
  if (n > 0) printShortName(alternatives[0].name, -1, 0, 0);
  if (m > 0) printCriterion(criteria[0]);  // with no window open: the screen is cleared first
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::makeSandbox();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzing::Inside inside;
  alternatives = {};
  criteria = {};
  fuzzing::writeFile("kelvalt1.dat", data, size);
  fuzzing::writeFile("kelvattr.dat", data, size);
  const int n = readAlternatives();
  const int m = readCriteria();
  checkLines(n, m);
  show(n, m);

  const auto first = alternatives;
  writeAlternatives("again.dat", n);
  if (readAlternatives("again.dat") != n) std::abort();
  for (int i = 0; i < n; ++i)
    if (!same(alternatives[i], first[i])) std::abort();
  return 0;
}
