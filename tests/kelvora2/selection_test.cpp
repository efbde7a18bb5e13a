#include "selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string text(Pair p) { return std::to_string(p.first) + "," + std::to_string(p.second); }

TEST(Pair, CompletesByTheFixedRule) {
  struct {
    Pair before, after;
  } const cases[] = {
      {{0, 0}, {1, 2}}, {{1, 0}, {1, 2}}, {{4, 0}, {4, 3}}, {{2, 0}, {2, 1}}, {{3, 5}, {3, 5}},
  };
  for (const auto& c : cases) {
    Pair p = c.before;
    completePair(p);
    EXPECT_EQ(text(p), text(c.after)) << text(c.before);
  }
}

TEST(Pair, InsAndDelFollowTheSelectionStates) {
  // Each step is INS ('+') or DEL ('-') on an alternative; the pair after it.
  struct Step {
    char key;
    int k;
    bool changed;
    Pair after;
  };
  struct {
    const char* name;
    std::vector<Step> steps;
  } const cases[] = {
      {"first, then second",
       {{'+', 3, true, {3, 0}}, {'+', 3, false, {3, 0}}, {'+', 1, true, {3, 1}}, {'+', 2, false, {3, 1}}}},
      {"DEL on first moves second up, the next INS fills second",
       {{'+', 2, true, {2, 0}}, {'+', 5, true, {2, 5}}, {'-', 2, true, {5, 0}}, {'+', 4, true, {5, 4}}}},
      {"DEL on second, then on first, then on nothing",
       {{'+', 1, true, {1, 0}}, {'+', 2, true, {1, 2}}, {'-', 2, true, {1, 0}}, {'-', 1, true, {0, 0}},
        {'-', 1, false, {0, 0}}}},
      {"DEL on an alternative outside the pair", {{'+', 1, true, {1, 0}}, {'-', 4, false, {1, 0}}}},
      {"an empty row is never chosen", {{'+', 0, false, {0, 0}}, {'-', 0, false, {0, 0}}}},
  };
  for (const auto& c : cases) {
    Pair p;
    for (const Step& s : c.steps) {
      const bool changed = s.key == '+' ? choose(p, s.k) : unchoose(p, s.k);
      EXPECT_EQ(changed, s.changed) << c.name << ": " << s.key << s.k;
      EXPECT_EQ(text(p), text(s.after)) << c.name << ": " << s.key << s.k;
      // a second member never stands without a first
      EXPECT_TRUE(p.second == 0 || p.first != 0) << c.name;
    }
  }
}

TEST(List, WindowHeightAndStartFollowTheCount) {
  struct {
    int n, bottom, rows, offset;
  } const cases[] = {{1, 3, 1, 0}, {2, 4, 2, 0}, {5, 7, 5, 0}, {6, 11, 9, 0}, {8, 11, 9, 0}, {9, 11, 9, 0}, {10, 11, 9, 1}};
  for (const auto& c : cases) {
    const ListView v = listOf(c.n);
    EXPECT_EQ(listBottom(c.n), c.bottom) << c.n;
    EXPECT_EQ(v.rows, c.rows) << c.n;
    EXPECT_EQ(v.offset, c.offset) << c.n;
    EXPECT_EQ(underCursor(v), c.offset + 1) << c.n;
  }
}

TEST(List, CursorKeysMoveScrollAndWrap) {
  // From a list of n at (offset, cursor), one key; the move and the place afterwards.
  struct {
    int n, offset, cursor;
    char key;  // 'u' Up, 'd' Down
    Move move;
    int offsetAfter, cursorAfter;
  } const cases[] = {
      {5, 0, 5, 'd', Move::wrapped, 0, 1},    // no scrolling when all are shown
      {5, 0, 1, 'u', Move::wrapped, 0, 5},
      {5, 0, 2, 'u', Move::row, 0, 1},
      {10, 1, 1, 'u', Move::scrolled, 0, 1},  // alternative 1 scrolls into view
      {10, 0, 9, 'd', Move::scrolled, 1, 9},
      {10, 1, 9, 'd', Move::wrapped, 1, 1},   // wraps without scrolling back
      {10, 0, 1, 'u', Move::wrapped, 0, 9},
      {7, 0, 7, 'd', Move::wrapped, 0, 1},    // the empty rows below 7 are skipped
      {7, 0, 1, 'u', Move::wrapped, 0, 7},
      {7, 0, 6, 'd', Move::row, 0, 7},
  };
  for (const auto& c : cases) {
    ListView v = listOf(c.n);
    v.offset = c.offset;
    v.cursor = c.cursor;
    const Move move = c.key == 'u' ? cursorUp(v) : cursorDown(v);
    const std::string where = std::to_string(c.n) + " at " + std::to_string(c.offset) + "/" +
                              std::to_string(c.cursor) + " " + c.key;
    EXPECT_EQ(move, c.move) << where;
    EXPECT_EQ(v.offset, c.offsetAfter) << where;
    EXPECT_EQ(v.cursor, c.cursorAfter) << where;
    EXPECT_NE(underCursor(v), 0) << where;
  }
}

TEST(List, EmptyRowsNameNoAlternative) {
  const ListView v = listOf(7);
  EXPECT_EQ(alternativeAt(v, 7), 7);
  EXPECT_EQ(alternativeAt(v, 8), 0);
  EXPECT_EQ(alternativeAt(v, 9), 0);
  EXPECT_EQ(alternativeAt(v, 0), 0);
}

}  // namespace
