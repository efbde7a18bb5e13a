#pragma once
// The comparison stage's own rules beside the proof: whether the rank file fits the
// problem, and abolishing the worse alternative.

#include "exchange.h"
#include "proof.h"
#include "record.h"

enum class RankCheck { fits, badPair, badLists };

// The pair must name two different alternatives of 1..n; each list, up to its first -1,
// must hold criteria of 0..m-1, none of them twice in either list.
RankCheck checkRanks(Pair pair, const RankLists& lists, int n, int m);

// Removes B from the alternatives table (the records after it move up) and renumbers the
// pair for the shortened table. Returns the new count.
int abolishB(Proof& p, int n);

// The record of the comparison. A series names its sides (left A, right B). A question gives
// both imagined alternatives in words, the criteria on which each carries its side's own
// grade, the answer (left, right, equal, hard) and what it proves; its caller adds the
// result of the confirmation.
LogEvent seriesEvent(const Proof& p);
// The proof, once the answers prove a side better: the criteria on which it is at least as
// good, and for each other criterion the answer that weighs it against one of the other
// side's ("" while nothing is proven).
std::string proofWords(const Proof& p);
LogEvent questionEvent(const Proof& p, int number);
// A comparison of the pair that ends without a result, and why.
LogEvent undecidedEvent(const Proof& p, const char* reason);
// The result field of a question: "next question", "proven", "no winner", "system error"
// or "not proven".
const char* outcomeName(Outcome outcome);
