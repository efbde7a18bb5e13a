#include "stage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ranklists.h"

namespace {

TEST(RankFile, FitsTheProblemOnlyWithAPairAndCriteriaOfIt) {
  struct {
    Pair pair;
    std::vector<int16_t> la, lb;
    RankCheck expected;
  } const cases[] = {
      {{1, 2}, {2, 0}, {1}, RankCheck::fits},
      {{3, 1}, {}, {}, RankCheck::fits},
      {{1, 2}, {3, -1, 3}, {}, RankCheck::fits},  // the list ends at its first -1
      {{0, 2}, {0}, {1}, RankCheck::badPair},
      {{1, 4}, {0}, {1}, RankCheck::badPair},
      {{2, 2}, {0}, {1}, RankCheck::badPair},
      {{-1, 2}, {0}, {1}, RankCheck::badPair},
      {{1, 2}, {4}, {1}, RankCheck::badLists},
      {{1, 2}, {0}, {-2}, RankCheck::badLists},
      {{1, 2}, {0, 0}, {1}, RankCheck::badLists},
      {{1, 2}, {0, 2}, {2}, RankCheck::badLists},
  };
  for (const auto& c : cases)
    EXPECT_EQ(checkRanks(c.pair, ranks(c.la, c.lb), 3, 4), c.expected)
        << c.pair.first << "," << c.pair.second;
}

TEST(RankFile, NoPairFitsAnUnreadProblem) {
  EXPECT_EQ(checkRanks(Pair{1, 2}, ranks({0}, {1}), -1, 4), RankCheck::badPair);
}

TEST(Abolition, RemovesBAndRenumbersThePair) {
  struct {
    int16_t a, b;
    int n;
    int16_t newA, newB;
    const char* remaining;  // first letters of the names left
  } const cases[] = {
      {3, 1, 4, 2, 1, "bcd"},
      {2, 1, 3, 1, 2, "bc"},
      {1, 2, 2, 1, 1, "a"},
      {1, 3, 4, 1, 2, "abd"},
      {4, 2, 4, 3, 2, "acd"},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < c.n; ++i) {
      alternatives[i] = Alternative{};
      alternatives[i].name[0] = static_cast<char>('a' + i);
    }
    Proof p;
    p.a = c.a;
    p.b = c.b;
    const int n = abolishB(p, c.n);
    std::string names;
    for (int i = 0; i < n; ++i) names += alternatives[i].name[0];
    EXPECT_EQ(names, c.remaining) << c.a << "," << c.b;
    EXPECT_EQ(p.a, c.newA) << c.a << "," << c.b;
    EXPECT_EQ(p.b, c.newB) << c.a << "," << c.b;
  }
}

}  // namespace

namespace {

// Two alternatives, each better on one of two criteria; the answer proves one of them.
TEST(ProofWords, NameWhatTheProofRestsOn) {
  std::strcpy(alternatives[0].name, "A\n");
  std::strcpy(alternatives[0].grades, "1 2\n");
  std::strcpy(alternatives[1].name, "B\n");
  std::strcpy(alternatives[1].grades, "2 1\n");
  for (int c = 0; c < 2; ++c) {
    criteria[c] = Criterion{};
    std::strcpy(criteria[c].name, c ? "Q\n" : "P\n");
    std::strcpy(criteria[c].scale[0], c ? "q1\n" : "p1\n");
    std::strcpy(criteria[c].scale[1], c ? "q2\n" : "p2\n");
  }
  const struct {
    Answer answer;
    const char* words;
  } cases[] = {
      {kABetter, "A is at least as good on P; A's Q (q2) weighs no more than B's P (p2)"},
      {kBBetter, "B is at least as good on Q; B's P (p2) weighs no more than A's Q (q2)"},
      {kHardToSay, ""},
  };
  for (const auto& c : cases) {
    Proof p;
    loadProof(p, Pair{1, 2}, ranks({1}, {0}), 2);
    orderPair(p);
    ASSERT_TRUE(startSeries(p));
    setAnswer(p, c.answer);
    EXPECT_EQ(proofWords(p), c.words);
  }
}

}  // namespace
