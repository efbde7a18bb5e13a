#pragma once
// Proving which of two alternatives is the better one from the user's verdicts on pairs of
// situations: the pair's ideal record with a few of one side's own grades put back in.
// A verdict that a situation of A is at least as good as one of B covers A's criterion in
// coverA; once every criterion of a side is covered, that side is proven better.

#include <array>
#include <cstdint>

#include "exchange.h"
#include "problem.h"

// A verdict as the pair (a, b) that advance() compares; before the first verdict (0, 0).
struct Answer {
  int a = 0;
  int b = 0;
  friend constexpr bool operator==(Answer, Answer) = default;
};
constexpr Answer kNoAnswer{0, 0};
constexpr Answer kABetter{1, 0};
constexpr Answer kBBetter{0, 1};
constexpr Answer kEqual{1, 1};
constexpr Answer kHardToSay{-1, 0};

using List = std::array<int16_t, kMaxCriteria>;
using Cover = std::array<std::array<int16_t, kMaxCriteria>, kMaxCriteria>;

// Results of prove().
constexpr int kNothingProven = 0;
constexpr int kAProven = 1;
constexpr int kBProven = 2;
constexpr int kBothCovered = 3;

enum class Step { nextQuestion, systemError, cannotProveAB };

struct Proof {
  int m = 0;                 // criteria in use
  int16_t a = 0, b = 0;      // the pair, 1-based into the alternatives table
  List la{}, lb{};           // disadvantage lists: criteria, most important first, then -1
  int lenA = 0, lenB = 0;
  Alternative ideal, sitA, sitB;
  List appA{}, appB{};       // criteria on which a situation carries its side's own grade
  int nAppA = 0, nAppB = 0;
  int pA = 0, pB = 0;        // positions in la and lb
  int cA = -1, cB = -1;      // la[pA], lb[pB]
  Cover coverA{}, coverB{};
  Answer answer = kNoAnswer;
  bool done = false;
};

// Takes the pair and the first m entries of both disadvantage lists; the rest count as -1.
void loadProof(Proof& p, Pair pair, const RankLists& lists, int m);

// 1 A better on more criteria, 2 B, 3 a tie; a criterion either grade line lacks counts for both.
int compareGrades(Proof& p);
void swapPair(Proof& p);
void buildIdeal(Proof& p);
void buildSituation(Proof& p, Side side);
void addToSituation(Proof& p, Side side, int c);
void setAnswer(Proof& p, Answer answer);
int prove(const Proof& p);
Step advance(Proof& p);

// Stage start: A becomes the side at least as good on more criteria; then the ideal record.
void orderPair(Proof& p);
// False when the lists give no pair of situations: both have ended at their positions, or
// only one has (no criterion to put into the other situation).
bool startSeries(Proof& p);
// After "cannot prove A > B": the other direction, with every earlier verdict dropped.
void tryBOverA(Proof& p);

// What a confirmed answer leads to.
enum class Outcome { nextQuestion, winner, noWinner, systemError, cannotProveAB };
// prove(), then the winner (always A, the pair exchanged when B was proven) or advance();
// sets the done flag on every final outcome.
Outcome confirmAnswer(Proof& p);
