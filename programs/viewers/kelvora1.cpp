// The alternatives of the working set, one per screen, with the verbal value of each grade.
#include "forms.h"
#include "pc.h"
#include "problem.h"
#include "problem_display.h"
#include "scr.h"
#include "viewer.h"

int main() {
  usePrograms(Program::kelvora1);
  int n = readAlternatives();
  int m = readCriteria();
  pc::dos_printf("icalt= %d, icattr= %d", n, m);
  scr_init();
  return viewRecords(n, [](int window, int i) {
    printAlternative(alternatives[i]);
    showCriterionValues(window, 19 - criteriaCount, 1, alternatives[i]);  // the last on row 18
  });
}
