/*
 * Plays comparisons of two alternatives with fixed grades and answers in place of a user. Grades
 * go into the global alternatives table, loadProof and orderPair set up the pair, startSeries
 * opens the first question, and setAnswer followed by confirmAnswer moves on while the outcome is
 * nextQuestion. A lower grade is the better one; criteria count from 0, alternatives from 1. The
 * table outlives a test, so both entries are written again before a Proof is loaded.
 */
#include "proof.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "ranklists.h"

namespace {

// Number 1 fills entry 0. Clearing the whole entry first keeps values of an earlier test out of
// its other fields. The text and its terminating zero must fit in grades, as strcpy checks no
// length.
void setGrades(int number, const char* grades) {
  alternatives[number - 1] = Alternative{};
  std::strcpy(alternatives[number - 1].grades, grades);
}

// A is better on criteria 0 and 1, B on 2 and 3: a tie, so the pair keeps its order.
constexpr const char* kA = "1 1 3 2\n";
constexpr const char* kB = "2 2 1 1\n";

// The pair is given as two numbers only, so both grade lines must be in the table before it is
// loaded and ordered. A failed start is reported without stopping, since gtest's ASSERT macros
// cannot be used in a function that returns a value.
Proof started(const char* gradesA, const char* gradesB, int m, const std::vector<int16_t>& la,
              const std::vector<int16_t>& lb) {
  setGrades(1, gradesA);
  setGrades(2, gradesB);
  Proof p;
  loadProof(p, Pair{1, 2}, ranks(la, lb), m);
  orderPair(p);
  EXPECT_TRUE(startSeries(p));
  return p;
}

struct Case {
  const char* name;
  const char* gradesA;
  const char* gradesB;
  int m;
  std::vector<int16_t> la, lb;
  std::vector<std::vector<Answer>> questions;  // the answers given to each question, the last one confirmed
  Outcome last;                                // what the last confirmation leads to
  int winnerOrPA = 0;                          // the pair's A after a winner, else pA
  int pB = 0;                                  // pB, when the comparison goes on or cannot prove A > B
  const char* sitA = nullptr;                  // the situations when it goes on
  const char* sitB = nullptr;
};
// gtest finds this by argument lookup, so it must stay in the namespace of Case; a failure then
// shows the row's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }


// With kA and kB, {2, 3} are the criteria where A is worse and {0, 1} those where B is. After A
// better both positions go from 0 to 1: A shows its grade 2 on criterion 3 (1 1 1 2), B its grade
// 2 on criterion 1 (1 2 1 1). After equal, A keeps criterion 2 too and shows 1 1 3 2.
const Case kCases[] = {
    {"A better on every pair proves A", kA, kB, 4, {2, 3}, {0, 1}, {{kABetter}, {kABetter}}, Outcome::winner, 1},
    {"B proven is shown as A after the exchange", kA, kB, 4, {2, 3}, {0, 1}, {{kBBetter}, {kBBetter}},
     Outcome::winner, 2},
    {"both advance after A better", kA, kB, 4, {2, 3}, {0, 1}, {{kABetter}}, Outcome::nextQuestion, 1, 1,
     "1 1 1 2\n", "1 2 1 1\n"},
    {"only the last answer counts", kA, kB, 4, {2, 3}, {0, 1}, {{kBBetter, kABetter}, {kBBetter}},
     Outcome::cannotProveAB, 1, 1},
    {"equal at B's last entry adds to A's situation", kA, kB, 4, {2, 3}, {0}, {{kEqual}}, Outcome::nextQuestion,
     1, 0, "1 1 3 2\n", "2 1 1 1\n"},
    {"B better adds to B's situation", kA, kB, 4, {2, 3}, {0, 1}, {{kBBetter}}, Outcome::nextQuestion, 0, 1,
     "1 1 3 1\n", "2 2 1 1\n"},
    {"B better at B's last entry cannot prove A > B", kA, kB, 4, {2, 3}, {0}, {{kBBetter}},
     Outcome::cannotProveAB, 0, 0},
    {"A better at A's last entry without a proof", kA, kB, 4, {2}, {0, 1}, {{kABetter}}, Outcome::systemError},
    {"hard to say steps like B better", kA, kB, 4, {2, 3}, {0, 1}, {{kHardToSay}}, Outcome::nextQuestion, 0, 1,
     "1 1 3 1\n", "2 2 1 1\n"},
    {"hard to say at B's last entry cannot prove A > B", kA, kB, 4, {2, 3}, {0}, {{kHardToSay}},
     Outcome::cannotProveAB, 0, 0},
    {"equal everywhere covers both sides", kA, kB, 4, {2, 3}, {0, 1}, {{kEqual}, {kEqual}}, Outcome::noWinner},
    {"equal grades are covered from the start", "1 2 2\n", "2 1 2\n", 3, {1}, {0}, {{kABetter}}, Outcome::winner,
     1},
    // B's grade line ends before the last criterion: that criterion counts for neither side.
    {"a missing grade is covered on both sides", "1 2 3\n", "2 1\n", 3, {1}, {0}, {{kABetter}}, Outcome::winner, 1},
    {"a missing grade does not keep B from its proof", "1 2 3\n", "2 1\n", 3, {1}, {0}, {{kBBetter}},
     Outcome::winner, 2},
    {"a situation keeps the grade only one side has", "1 1 3 2\n", "2 2 1\n", 4, {2}, {0, 1}, {{kBBetter}},
     Outcome::nextQuestion, 0, 1, "1 1 3 2\n", "2 2 1 2\n"},
};

class AnswerSequence : public testing::TestWithParam<Case> {};

TEST_P(AnswerSequence, LeadsToItsOutcome) {
  const Case& c = GetParam();
  Proof p = started(c.gradesA, c.gradesB, c.m, c.la, c.lb);
  Outcome outcome = Outcome::nextQuestion;
  for (const auto& answers : c.questions) {
    // Only a row's last confirmation may end the comparison; an earlier end fails here instead of
    // answering a finished Proof.
    ASSERT_EQ(outcome, Outcome::nextQuestion);
    setAnswer(p, kABetter);  // every question starts with A better
    for (Answer a : answers) setAnswer(p, a);
    outcome = confirmAnswer(p);
  }
  EXPECT_EQ(outcome, c.last);
  EXPECT_EQ(p.done, c.last != Outcome::nextQuestion);
  if (c.last == Outcome::winner) {
    EXPECT_EQ(p.a, c.winnerOrPA);
    // The numbers 1 and 2 add up to 3, so a winner 2 leaves 3 - 2 = 1 as the other.
    EXPECT_EQ(p.b, 3 - c.winnerOrPA);
  }
  if (c.last == Outcome::nextQuestion || c.last == Outcome::cannotProveAB) {
    EXPECT_EQ(p.pA, c.winnerOrPA);
    EXPECT_EQ(p.pB, c.pB);
  }
  // sitA alone decides whether both situations are compared, so a row that sets it must set sitB
  // too.
  if (c.sitA != nullptr) {
    EXPECT_STREQ(p.sitA.grades, c.sitA);
    EXPECT_STREQ(p.sitB.grades, c.sitB);
  }
}

// gtest allows no spaces or signs in these names, so only letters and digits stay: "both advance
// after A better" becomes bothadvanceafterAbetter. Row names must still differ after that.
INSTANTIATE_TEST_SUITE_P(Proof, AnswerSequence, testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* s = info.param.name; *s != '\0'; ++s)
    if (std::isalnum(static_cast<unsigned char>(*s))) name += *s;
  return name;
});

TEST(Proof, ChangingTheAnswerOverwritesBothCoverEntries) {
  Proof p = started(kA, kB, 4, {2, 3}, {0, 1});
  setAnswer(p, kBBetter);
  setAnswer(p, kABetter);
  // Both entries concern the same question, criterion 2 of A's list against criterion 0 of B's. A
  // better sets the first and clears the second; hard to say clears both.
  EXPECT_EQ(p.coverA[2][0], 1);
  EXPECT_EQ(p.coverB[0][2], 0);
  setAnswer(p, kHardToSay);
  EXPECT_EQ(p.coverA[2][0], 0);
  EXPECT_EQ(p.coverB[0][2], 0);
}

TEST(Proof, SeriesStartNeedsAnEntryInBothLists) {
  struct {
    std::vector<int16_t> la, lb;
  } const cases[] = {{{}, {}}, {{}, {0}}, {{2}, {}}};
  for (const auto& c : cases) {
    setGrades(1, kA);
    setGrades(2, kB);
    Proof p;
    loadProof(p, Pair{1, 2}, ranks(c.la, c.lb), 4);
    orderPair(p);
    EXPECT_FALSE(startSeries(p));
    EXPECT_TRUE(p.done);
  }
}

// Number 2 has the lower grade on criteria 0 and 2, number 1 only on 1, so the pair is exchanged.
// The lists follow their owners: {0, 2} becomes lb and {1} becomes la, with -1 after its last
// entry.
TEST(Proof, OrderingMakesAAtLeastAsGoodOnMoreCriteria) {
  setGrades(1, "2 1 3\n");
  setGrades(2, "1 2 1\n");
  Proof p;
  loadProof(p, Pair{1, 2}, ranks({0, 2}, {1}), 3);
  orderPair(p);
  EXPECT_EQ(p.a, 2);
  EXPECT_EQ(p.b, 1);
  EXPECT_EQ(p.la[0], 1);
  EXPECT_EQ(p.la[1], -1);
  EXPECT_EQ(p.lb[1], 2);
  EXPECT_EQ(p.lenA, 1);
  EXPECT_EQ(p.lenB, 2);
  EXPECT_STREQ(p.ideal.grades, "1 1 1\n");
  EXPECT_EQ(p.coverA[1][1] + p.coverA[0][0] + p.coverA[2][2], 2);  // the new A is better on 0 and 2
  EXPECT_EQ(p.coverB[1][1], 1);
}

TEST(Proof, TryingBOverADropsEveryEarlierAnswer) {
  Proof p = started(kA, kB, 4, {2, 3}, {0});
  setAnswer(p, kBBetter);
  ASSERT_EQ(confirmAnswer(p), Outcome::cannotProveAB);
  tryBOverA(p);
  EXPECT_EQ(p.a, 2);
  EXPECT_EQ(p.answer, kNoAnswer);
  EXPECT_FALSE(p.done);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (i != j) {
        // The diagonal is left out because it comes from the grades, not from answers.
        EXPECT_EQ(p.coverA[i][j], 0);
        EXPECT_EQ(p.coverB[i][j], 0);
      }
  ASSERT_TRUE(startSeries(p));
  // The exchange makes {0} the new A's list and {2, 3} the new B's, so the series starts again
  // with criterion 0 against 2.
  EXPECT_EQ(p.cA, 0);
  EXPECT_EQ(p.cB, 2);
  EXPECT_STREQ(p.sitA.grades, "2 1 1 1\n");
  EXPECT_STREQ(p.sitB.grades, "1 1 3 1\n");
}

// A list that fills the table ends there: no position past the tenth entry is read.
TEST(Proof, AFullListEndsAtTheTable) {
  // Ten entries leave no room for a closing -1. Nine answers move pA from 0 to 9 and the tenth
  // finds no further entry. The list names only criterion 1, so A remains uncovered on 3, 5, 7 and
  // 9, which gives systemError and not winner.
  Proof p = started("1 2 1 2 1 2 1 2 1 2\n", "2 1 2 1 2 1 2 1 2 1\n", 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0});
  for (int q = 0; q < 9; ++q) {
    setAnswer(p, kABetter);
    ASSERT_EQ(confirmAnswer(p), Outcome::nextQuestion);
  }
  setAnswer(p, kABetter);
  EXPECT_EQ(confirmAnswer(p), Outcome::systemError);
  EXPECT_EQ(p.pA, 9);
}

}  // namespace
