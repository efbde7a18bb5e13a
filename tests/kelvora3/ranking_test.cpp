#include "ranking.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pc.h"
#include "pc_testing.h"
#include "session.h"

namespace {

Alternative graded(const char* grades) {
  Alternative x;
  std::strncpy(x.grades, grades, kLineSize - 1);
  return x;
}

std::vector<int16_t> head(const std::array<int16_t, kMaxCriteria>& list, int m) {
  return {list.begin(), list.begin() + m};
}

TEST(Dominance, FollowsTheGradeDifferences) {
  struct {
    const char *a, *b;
    int m;
    Dominance expected;
    int nA, nB;
  } const cases[] = {
      {"1 2 3\n", "2 2 1\n", 3, Dominance::none, 1, 1},
      {"1 1 1\n", "1 2 1\n", 3, Dominance::aBetter, 0, 1},
      {"3 2 4\n", "1 2 4\n", 3, Dominance::bBetter, 1, 0},
      {"2 2 2\n", "2 2 2\n", 3, Dominance::none, 0, 0},
      {"1 1 5\n", "2 2 1\n", 2, Dominance::aBetter, 0, 2},  // criteria past m are not compared
      {"x 1\n", "5 1\n", 2, Dominance::bBetter, 1, 0},      // grades compare as characters
      // a grade line that has ended gives no disadvantage either way
      {"1\n", "2 3 4\n", 3, Dominance::aBetter, 0, 1},
      {"5 5", "1 1 1 1\n", 4, Dominance::bBetter, 2, 0},
      {"", "1 2\n", 2, Dominance::none, 0, 0},
  };
  for (const auto& c : cases) {
    Ranking r;
    startRanking(r, c.m);
    EXPECT_EQ(checkDominance(r, graded(c.a), graded(c.b)), c.expected) << c.a << "/" << c.b;
    EXPECT_EQ(r.nA, c.nA) << c.a << "/" << c.b;
    EXPECT_EQ(r.nB, c.nB) << c.a << "/" << c.b;
  }
}

// One keystroke of the user: rank or unrank criterion c on a side.
struct Step {
  bool rank;
  Side side;
  int c;
  int result;  // Ranked or Unranked, as int
};
constexpr Step rank(Side s, int c, Ranked r) { return {true, s, c, static_cast<int>(r)}; }
constexpr Step unrank(Side s, int c, Unranked r) { return {false, s, c, static_cast<int>(r)}; }

TEST(Ranking, KeepsTheUsersOrderAndCompletesIt) {
  struct {
    const char* name;
    const char *a, *b;
    int m;
    std::vector<Step> steps;
    bool autoRanked;
    std::vector<int16_t> la, lb, ra, rb;
    bool completeA, completeB;
  } const cases[] = {
      {"disadvantage on each side", "1 2 3\n", "2 2 1\n", 3,
       {rank(Side::a, 0, Ranked::notDisadvantage), rank(Side::b, 0, Ranked::appended),
        rank(Side::a, 1, Ranked::notDisadvantage), rank(Side::b, 2, Ranked::notDisadvantage)},
       false, {-1, -1, -1}, {0, -1, -1}, {0, 0, 0}, {1, 0, 0}, false, true},
      {"dominated side filled by the system", "1 1 1\n", "1 2 1\n", 3, {}, true,
       {-1, -1, -1}, {1, -1, -1}, {0, 0, 0}, {0, 1, 0}, true, true},
      {"equal grades", "2 3 1\n", "2 3 1\n", 3,
       {rank(Side::a, 0, Ranked::notDisadvantage), rank(Side::b, 1, Ranked::notDisadvantage),
        rank(Side::a, 2, Ranked::notDisadvantage)},
       true, {-1, -1, -1}, {-1, -1, -1}, {0, 0, 0}, {0, 0, 0}, true, true},
      {"user order ahead of criterion order", "2 3 2 3 2 3\n", "2 1 2 1 2 1\n", 6,
       {rank(Side::a, 5, Ranked::appended), rank(Side::a, 1, Ranked::appended)}, true,
       {5, 1, 3, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}, {0, 2, 0, 3, 0, 1}, {0, 0, 0, 0, 0, 0},
       true, true},
      {"the order of the keys is the order of importance", "3 1 3 1\n", "1 2 1 1\n", 4,
       {rank(Side::a, 2, Ranked::appended), rank(Side::a, 0, Ranked::appended)}, false,
       {2, 0, -1, -1}, {-1, -1, -1, -1}, {2, 0, 1, 0}, {0, 0, 0, 0}, true, false},
      {"removal renumbers the ranks", "3 3 3\n", "1 1 1\n", 3,
       {rank(Side::a, 0, Ranked::appended), rank(Side::a, 1, Ranked::appended),
        rank(Side::a, 2, Ranked::appended), unrank(Side::a, 0, Unranked::removed)},
       false, {1, 2, -1}, {-1, -1, -1}, {0, 1, 2}, {0, 0, 0}, false, true},
      {"removal in the middle, then the system", "3 3 3\n", "1 1 1\n", 3,
       {rank(Side::a, 2, Ranked::appended), rank(Side::a, 1, Ranked::appended),
        rank(Side::a, 0, Ranked::appended), unrank(Side::a, 1, Unranked::removed)},
       true, {2, 0, 1}, {-1, -1, -1}, {2, 3, 1}, {0, 0, 0}, true, true},
      {"ranking twice keeps the first place", "3 3 1\n", "1 1 1\n", 3,
       {rank(Side::a, 1, Ranked::appended), rank(Side::a, 0, Ranked::appended),
        rank(Side::a, 1, Ranked::alreadyRanked)},
       false, {1, 0, -1}, {-1, -1, -1}, {2, 1, 0}, {0, 0, 0}, true, true},
      {"unranking what is not listed, or on the other side", "3 1\n", "1 3\n", 2,
       {rank(Side::a, 0, Ranked::appended), unrank(Side::b, 0, Unranked::notFound),
        unrank(Side::a, 1, Unranked::notFound), unrank(Side::a, -1, Unranked::notFound)},
       false, {0, -1}, {-1, -1}, {1, 0}, {0, 0}, true, false},
      {"criteria outside the table are no disadvantages", "3 1\n", "1 3\n", 2,
       {rank(Side::a, 2, Ranked::notDisadvantage), rank(Side::b, -1, Ranked::notDisadvantage),
        rank(Side::a, 9, Ranked::notDisadvantage), unrank(Side::a, 9, Unranked::notFound)},
       true, {0, -1}, {1, -1}, {1, 0}, {0, 1}, true, true},
  };
  for (const auto& c : cases) {
    Ranking r;
    startRanking(r, c.m);
    checkDominance(r, graded(c.a), graded(c.b));
    for (const Step& s : c.steps) {
      const int got = s.rank ? static_cast<int>(rankCriterion(r, s.side, s.c))
                             : static_cast<int>(unrankCriterion(r, s.side, s.c));
      EXPECT_EQ(got, s.result) << c.name << ": criterion " << s.c;
    }
    if (c.autoRanked) autoRank(r);
    EXPECT_EQ(head(r.lists.la, c.m), c.la) << c.name;
    EXPECT_EQ(head(r.lists.lb, c.m), c.lb) << c.name;
    EXPECT_EQ(head(r.lists.ra, c.m), c.ra) << c.name;
    EXPECT_EQ(head(r.lists.rb, c.m), c.rb) << c.name;
    EXPECT_EQ(completelyRanked(r, Side::a), c.completeA) << c.name;
    EXPECT_EQ(completelyRanked(r, Side::b), c.completeB) << c.name;
    // places past m stay unused
    for (int p = c.m; p < kMaxCriteria; ++p) EXPECT_EQ(r.lists.la[p], -1) << c.name;
  }
}

TEST(Ranking, TenCriteriaFillTheWholeList) {
  Ranking r;
  startRanking(r, 10);
  checkDominance(r, graded("2 2 2 2 2 2 2 2 2 2\n"), graded("1 1 1 1 1 1 1 1 1 1\n"));
  for (int c = 9; c >= 0; --c) EXPECT_EQ(rankCriterion(r, Side::a, c), Ranked::appended);
  EXPECT_EQ(r.lists.la[9], 0);
  EXPECT_EQ(r.lists.ra[0], 10);
  EXPECT_EQ(unrankCriterion(r, Side::a, 9), Unranked::removed);
  EXPECT_EQ(r.lists.la[9], -1);
  EXPECT_EQ(r.kA, 9);
  EXPECT_EQ(r.lists.ra[0], 9);
}

TEST(Abolition, RemovesTheDominatedAlternative) {
  struct {
    Dominance outcome;
    Pair pair;
    int n;
    const char* remaining;  // first letters of the names left
  } const cases[] = {
      {Dominance::aBetter, {3, 1}, 4, "bcd"},
      {Dominance::aBetter, {1, 4}, 4, "abc"},
      {Dominance::bBetter, {2, 3}, 3, "ac"},
      {Dominance::bBetter, {2, 1}, 2, "a"},
      {Dominance::none, {1, 2}, 3, "abc"},
      {Dominance::aBetter, {1, 5}, 4, "abcd"},  // a pair outside the table removes nothing
      {Dominance::bBetter, {2, 2}, 3, "abc"},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < kMaxAlternatives; ++i) {
      alternatives[i] = Alternative{};
      alternatives[i].name[0] = static_cast<char>('a' + i);
    }
    const int n = abolishDominated(c.outcome, c.pair, c.n);
    std::string names;
    for (int i = 0; i < n; ++i) names += alternatives[i].name[0];
    EXPECT_EQ(names, c.remaining) << c.pair.first << "," << c.pair.second;
  }
}

TEST(Pair, FitsOnlyTwoDifferentAlternativesOfTheTable) {
  struct {
    Pair pair;
    int n;
    bool fits;
  } const cases[] = {
      {{1, 2}, 2, true}, {{3, 1}, 3, true}, {{0, 1}, 3, false}, {{1, 0}, 3, false},
      {{2, 2}, 3, false}, {{4, 1}, 3, false}, {{-1, 2}, 3, false}, {{1, 2}, -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pairFits(c.pair, c.n), c.fits) << c.pair.first << "," << c.pair.second << " of " << c.n;
}

TEST(Pair, IsEchoedOnceRead) {
  kt::Sandbox box;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(box.dir());
  pc::reset_machine(pc::Adapter::vga);
  box.write("ke_choice", kt::dos("0\n3\n1\n"));
  int code = 0;
  Pair pair;
  EXPECT_EQ(readRankedPair(code, pair), 0);
  std::string row;
  for (int i = 0; i < 4; ++i) row += static_cast<char>(pc::memory(pc::kColorSegment)[(80 + i) * 2]);
  EXPECT_EQ(row, "3,1 ");
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x51), 2);  // the cursor on the row after it
  std::filesystem::current_path(before);
}

}  // namespace
