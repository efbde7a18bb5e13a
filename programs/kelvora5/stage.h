#pragma once
// The comparison stage's own rules beside the proof: whether the rank file fits the
// problem, and abolishing the worse alternative.

#include "exchange.h"
#include "proof.h"

enum class RankCheck { fits, badPair, badLists };

// The pair must name two different alternatives of 1..n; each list, up to its first -1,
// must hold criteria of 0..m-1, none of them twice in either list.
RankCheck checkRanks(Pair pair, const RankLists& lists, int n, int m);

// Removes B from the alternatives table (the records after it move up) and renumbers the
// pair for the shortened table. Returns the new count.
int abolishB(Proof& p, int n);
