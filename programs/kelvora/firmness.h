#pragma once
// How firm a drop is: the comparison's proof run again over the user's recorded answers,
// once as the grades stood and once for every single step that makes a grade of the better
// one worse or of the worse one better. A question the recorded answers did not meet is answered from them where
// they decide it (a chain of answers, or an imagined alternative nowhere worse); where
// they do not, the proof cannot go on.

#include "story.h"

// Fills the verdict's firmness from the answers recorded so far in the story.
void checkFirmness(const Story& story, const Round& round, Verdicted& verdict);

// Whether the judgements prove `better` better than `worse`, the disadvantages ranked as
// given (criteria no longer a disadvantage left out, new ones after them).
bool provable(const Grades& better, const Grades& worse, const std::vector<int>& betterRanks,
              const std::vector<int>& worseRanks, const std::vector<Judgement>& judgements);
