#include "forms.h"

#include "failure.h"

namespace {

constexpr int kAlways = kMaxCriteria + 1;

constexpr Forms kViewer{"%s", kAlways, "\n%s\n", "%s\n", "%s", "\n%s\n", "%s", nullptr};
constexpr Forms kSelection{" %s", kAlways, "\n %s", nullptr, "%s", "\n%s\n", "%s", "%d "};
constexpr Forms kRanking{" %s", 6, "\n %s", nullptr, " %s", "\n %s\n", " %s", " %d"};
constexpr Forms kAdjustment{nullptr, kAlways, "%s\n", "%s\n", "%s", "\n%s\n", "%s", "%d "};
constexpr Forms kComparison{"%s", kAlways, "\n%s", nullptr, "%s", "\n%s\n", "%s", "%d "};

const Forms* current = &kViewer;

}  // namespace

void usePrograms(Program program) {
  setRunningProgram(program);
  reportWriteFailuresWith(holdWriteFailure);
  switch (program) {
    case Program::kelvora2: current = &kSelection; break;
    case Program::kelvora3: current = &kRanking; break;
    case Program::kelvora4: current = &kAdjustment; break;
    case Program::kelvora5: current = &kComparison; break;
    default: current = &kViewer; break;  // the main program, the viewers, the help viewer
  }
}

const Forms& forms() { return *current; }
