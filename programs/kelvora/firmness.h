#pragma once
// How firm a drop is: the comparison's proof run again over the user's recorded answers,
// once as the grades stood and once for every single step that makes a grade of the better
// one worse or of the worse one better. A question the recorded answers did not meet is
// answered from them where they decide it (an answer that weighed the same values, a chain
// of answers, an imagined alternative nowhere worse); where they do not, the proof cannot
// go on.

#include "story.h"

// Fills the verdict's firmness from the answers recorded so far in the story.
void checkFirmness(const Story& story, const Round& round, Verdicted& verdict);
