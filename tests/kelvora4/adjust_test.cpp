#include "adjust.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Scales of 3, 5, no and 3 values for the first four criteria.
void useScales() {
  constexpr int kSizes[kMaxCriteria] = {3, 5, 0, 3, 5, 5, 5, 5, 5, 5};
  for (int c = 0; c < kMaxCriteria; ++c) {
    criteria[c] = Criterion{};
    for (int v = 0; v < kSizes[c]; ++v) std::strcpy(criteria[c].scale[v], "value\n");
  }
}

Adjustment started(int16_t a, int16_t b, int n, int m, const char* gradesA = "1 5 9 3\n",
                   const char* gradesB = "2 2 2\n") {
  useScales();
  for (int i = 0; i < kMaxAlternatives; ++i) alternatives[i] = Alternative{};
  std::strcpy(alternatives[0].grades, gradesA);
  std::strcpy(alternatives[1].grades, gradesB);
  Adjustment adj;
  startAdjustment(adj, Pair{a, b}, n, m);
  return adj;
}

TEST(Adjustment, GradesStayWithinTheirScale) {
  struct {
    Side side;
    int criterion, delta;
    const char* expected;  // the grades of A, or of B, afterwards
  } const cases[] = {
      {Side::a, 1, -1, "1 4 9 3\n"},  // "+" makes it better
      {Side::a, 0, 1, "2 5 9 3\n"},   // "-" makes it worse
      {Side::a, 0, -1, "1 5 9 3\n"},  // not better than 1
      {Side::a, 1, 1, "1 5 9 3\n"},   // not past the fifth value
      {Side::a, 3, 1, "1 5 9 3\n"},   // not past the third value of a three-value scale
      {Side::a, 2, 1, "1 5 9 3\n"},   // a grade already past its scale gets no worse
      {Side::a, 2, -1, "1 5 8 3\n"},  // but it may come back
      {Side::b, 2, -1, "2 2 1\n"},
      {Side::b, 2, 1, "2 2 2\n"},     // a scale without values has room for grade 1 only
      {Side::b, 3, 1, "2 2 2\n"},     // B's grade line has no fourth grade
  };
  for (const auto& c : cases) {
    Adjustment adj = started(1, 2, 2, 4);
    adj.side = c.side;
    adj.row = kFirstRow + c.criterion;
    const bool changed = changeGrade(adj, c.delta);
    EXPECT_STREQ(adj.work[sideIndex(c.side)].grades, c.expected) << sideIndex(c.side) << " " << c.criterion;
    EXPECT_EQ(changed, std::strcmp(c.expected, c.side == Side::a ? "1 5 9 3\n" : "2 2 2\n") != 0);
    EXPECT_STREQ(alternatives[0].grades, "1 5 9 3\n");  // only the working copy changes
  }
}

TEST(Adjustment, KeptChangesReplaceTheTable) {
  Adjustment adj = started(2, 1, 2, 4);
  adj.row = kFirstRow + 1;
  changeGrade(adj, -1);  // A is alternative 2
  adj.side = Side::b;
  changeGrade(adj, -1);
  keepAdjustment(adj);
  EXPECT_STREQ(alternatives[1].grades, "2 1 2\n");
  EXPECT_STREQ(alternatives[0].grades, "1 4 9 3\n");
}

TEST(Adjustment, APairBeyondWhatWasReadShowsAndChangesNothing) {
  struct {
    int16_t a, b;
    int n;
    bool shownA, shownB;
  } const cases[] = {{1, 2, 1, true, false}, {1, 2, 0, false, false}, {1, 2, -1, false, false},
                     {0, 11, 2, false, false}, {-3, 2, 2, false, true}};
  for (const auto& c : cases) {
    Adjustment adj = started(c.a, c.b, c.n, 4);
    EXPECT_EQ(sideRecord(adj, Side::a) != nullptr, c.shownA) << c.a << "," << c.b << " of " << c.n;
    EXPECT_EQ(sideRecord(adj, Side::b) != nullptr, c.shownB) << c.a << "," << c.b << " of " << c.n;
    adj.side = Side::b;
    changeGrade(adj, -1);
    keepAdjustment(adj);
    EXPECT_STREQ(alternatives[1].grades, c.shownB ? "1 2 2\n" : "2 2 2\n");
  }
}

TEST(Adjustment, TheBarWrapsAroundTheCriteria) {
  Adjustment adj = started(1, 2, 2, 4);
  moveUp(adj);
  EXPECT_EQ(adj.row, kFirstRow + 3);
  moveDown(adj);
  EXPECT_EQ(adj.row, kFirstRow);
  moveDown(adj);
  EXPECT_EQ(adj.row, kFirstRow + 1);
  Adjustment none = started(1, 2, 2, 0);
  moveUp(none);
  moveDown(none);
  EXPECT_EQ(none.row, kFirstRow);
  changeGrade(none, 1);
  EXPECT_STREQ(none.work[0].grades, "1 5 9 3\n");
}

TEST(Adjustment, MarkingKeysAndMarks) {
  Adjustment adj = started(1, 2, 2, 10);
  EXPECT_EQ(markedCriterion(adj, '1'), 0);
  EXPECT_EQ(markedCriterion(adj, ':'), 9);
  EXPECT_EQ(markedCriterion(adj, '0'), -1);
  EXPECT_EQ(markedCriterion(adj, ';'), -1);
  adj.m = 3;
  EXPECT_EQ(markedCriterion(adj, '4'), -1);

  EXPECT_TRUE(markCriterion(adj, 2));
  EXPECT_EQ(adj.row, adj.firstRow + 2);
  EXPECT_FALSE(markCriterion(adj, 2));
  adj.side = Side::b;
  EXPECT_FALSE(markCriterion(adj, 2));  // marked on the other side already
  EXPECT_EQ(adj.row, adj.firstRow + 2);
  EXPECT_TRUE(markCriterion(adj, 0));
  EXPECT_EQ(adj.row, adj.firstRow);
  EXPECT_EQ(adj.marked[0], 1);
  EXPECT_EQ(adj.marked[1], 1);
  EXPECT_EQ(adj.marks[1][0], 0);
}

}  // namespace
