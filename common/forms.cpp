#include "forms.h"

#include "pc.h"
#include "problem.h"

namespace {

constexpr int kAlways = kMaxCriteria + 1;

constexpr Forms kViewer{"%s", kAlways, "\n%s\n", "%s\n", "%s", "\n%s\n", "%s", nullptr, nullptr};
constexpr Forms kSelection{" %s", kAlways, "\n %s", nullptr, "%s", "\n%s\n", "%s", "%d ", nullptr};
constexpr Forms kRanking{" %s", 6, "\n %s", nullptr, " %s", "\n %s\n", " %s", " %d", "\n%d,%d\n"};
constexpr Forms kAdjustment{nullptr, kAlways, "%s\n", "%s\n", "%s", "\n%s\n", "%s", "%d ", nullptr};
constexpr Forms kComparison{"%s", kAlways, "\n%s", nullptr, "%s", "\n%s\n", "%s", "%d ", nullptr};

const Forms* current = &kViewer;
Program running = Program::kelvora;

}  // namespace

void usePrograms(Program program) {
  running = program;
  switch (program) {
    case Program::kelvora2: current = &kSelection; break;
    case Program::kelvora3: current = &kRanking; break;
    case Program::kelvora4: current = &kAdjustment; break;
    case Program::kelvora5: current = &kComparison; break;
    default: current = &kViewer; break;  // the main program, the viewers, the help viewer
  }
  // The files the programs write: a program killed while writing one leaves a new copy beside it.
  pc::remove_stale_copies({"kelvalt1.dat", "ke_choice", "ke_rank.dat"});
}

const Forms& forms() { return *current; }

Program runningProgram() { return running; }
