#include "leaving.h"

#include <string>

namespace {

pc::ScriptMarks keptChoice;

std::string leavingLine() {
  pc::ScriptMarks marks = pc::marks_of(pc::session_keys());
  const bool kept = !marks.choice;  // this session began none: the last one is the kept one
  if (kept) marks = keptChoice;
  if (!marks.choice) return "";
  if (marks.finished) return pc::printable("kelvora: the choice is made: " + marks.words + " is the best; kelvora --report tells why.\n");
  const std::string where = marks.step.empty() ? "at its start" : "after " + marks.step;
  if (!kept && !pc::keys_recorded()) return pc::printable("kelvora: the choice stopped " + where + "; its keys are not recorded, so it cannot be resumed.\n");
  return pc::printable("kelvora: the choice stopped " + where + "; kelvora --resume goes on with it.\n");
}

}  // namespace

void sayWhereTheChoiceStands(const pc::ScriptMarks& kept) {
  keptChoice = kept;
  pc::say_on_leaving(leavingLine);
}
