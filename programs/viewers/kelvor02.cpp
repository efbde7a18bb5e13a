// The criteria of the problem, one per screen, with their scales.
#include "forms.h"
#include "problem.h"
#include "problem_display.h"
#include "scr.h"
#include "viewer.h"

int main() {
  usePrograms(Program::kelvor02);
  readAlternatives();
  int m = readCriteria();
  scr_init();
  return viewRecords(m, [](int, int i) { printCriterion(criteria[i]); });
}
