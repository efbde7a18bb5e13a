#pragma once
// The ranking of the pair's disadvantages: which side is worse on which criterion, the
// user's order of importance for each side, and its completion by criterion order.

#include <array>
#include <cstdint>
#include <vector>

#include "exchange.h"
#include "problem.h"
#include "record.h"

enum class Dominance { none, aBetter, bBetter };
enum class Ranked { notDisadvantage, alreadyRanked, listFull, appended };
enum class Unranked { removed, notFound };

struct Ranking {
  int m = 0;                                // criteria
  std::array<int16_t, kMaxCriteria> d{};    // grade of A minus grade of B; > 0: A is worse
  int nA = 0, nB = 0;                       // disadvantages of each side
  int kA = 0, kB = 0;                       // ranked so far
  RankLists lists;                          // la, lb, ra, rb as written to the rank file
};

// The initial state for m criteria: empty lists, no disadvantages.
void startRanking(Ranking& r, int m);
// Compares the grades of a (A) and b (B) and counts the disadvantages. A criterion on which
// either grade line has ended compares as equal: a missing grade is no evidence.
Dominance checkDominance(Ranking& r, const Alternative& a, const Alternative& b);
bool isDisadvantage(const Ranking& r, Side s, int c);
Ranked rankCriterion(Ranking& r, Side s, int c);
Unranked unrankCriterion(Ranking& r, Side s, int c);
// Appends every disadvantage not yet ranked, in criterion order, after the user's order.
void autoRank(Ranking& r);
bool completelyRanked(const Ranking& r, Side s);
// The side's list (criteria from the most important, then -1) and its count.
const std::array<int16_t, kMaxCriteria>& rankList(const Ranking& r, Side s);
int rankedCount(const Ranking& r, Side s);

// readChoice, and on success the pair echoed at the cursor ("\n3,1\n"), as this stage
// always has.
int readRankedPair(int& code, Pair& pair);
// A pair the ranking can work on: two different alternatives of 1..n.
bool pairFits(Pair pair, int n);
// Removes the dominated alternative of the pair from the alternatives table (the records
// after it move up). Returns the new count; n unchanged for no dominance or a pair that
// does not fit.
int abolishDominated(Dominance outcome, Pair pair, int n);

// The record of the stage's end: each side's disadvantages in ranked order (A's, then B's),
// and for a dominance the drop of the dominated alternative after its disadvantages.
std::vector<LogEvent> rankingEvents(const Ranking& r, Dominance outcome, const Alternative& a, const Alternative& b);
