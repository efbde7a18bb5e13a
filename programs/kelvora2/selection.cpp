#include "selection.h"

#include <algorithm>

namespace {

constexpr int kTallList = 11;  // from six alternatives on, the list window keeps this bottom

}  // namespace

Selection selectionOf(Pair p) {
  if (p.first == 0) return Selection::none;
  return p.second == 0 ? Selection::firstOnly : Selection::both;
}

bool isMember(Pair p, int k) { return k >= 1 && (p.first == k || p.second == k); }

bool choose(Pair& p, int k) {
  if (k < 1 || isMember(p, k)) return false;
  switch (selectionOf(p)) {
    case Selection::none: p.first = static_cast<int16_t>(k); return true;
    case Selection::firstOnly: p.second = static_cast<int16_t>(k); return true;
    case Selection::both: return false;
  }
  return false;
}

bool unchoose(Pair& p, int k) {
  if (k < 1) return false;
  if (p.first == k) {
    p.first = p.second;
    p.second = 0;
    return true;
  }
  if (p.second == k) {
    p.second = 0;
    return true;
  }
  return false;
}

void completePair(Pair& p) {
  if (p.first == 0) {
    p.first = 1;
    p.second = 2;
  }
  if (p.second == 0) p.second = static_cast<int16_t>(p.first > 1 ? p.first - 1 : 2);
}

int listBottom(int n) { return n < 6 ? n + 2 : kTallList; }

ListView listOf(int n) {
  ListView v;
  v.n = n;
  v.rows = listBottom(n) - 2;
  v.offset = std::max(0, n - v.rows);
  return v;
}

int alternativeAt(const ListView& v, int row) {
  const int k = row + v.offset;
  return row >= 1 && row <= v.rows && k <= v.n ? k : 0;
}

int underCursor(const ListView& v) { return alternativeAt(v, v.cursor); }

int lastRow(const ListView& v) { return std::clamp(v.n - v.offset, 1, v.rows); }

Move cursorUp(ListView& v) {
  if (v.cursor > 1) {
    --v.cursor;
    return Move::row;
  }
  if (v.offset > 0) {
    --v.offset;
    return Move::scrolled;
  }
  v.cursor = lastRow(v);
  return Move::wrapped;
}

Move cursorDown(ListView& v) {
  if (v.cursor < lastRow(v)) {
    ++v.cursor;
    return Move::row;
  }
  if (v.offset < v.n - v.rows) {
    ++v.offset;
    return Move::scrolled;
  }
  v.cursor = 1;
  return Move::wrapped;
}

bool isAbove(const ListView& v, int k) { return k - v.offset < 1; }
bool isBelow(const ListView& v, int k) { return k - v.offset > v.rows; }

LogEvent pairEvent(Pair p, bool bySystem) {
  return logEvent("pair")
      .add("first", alternativeName(alternatives[p.first - 1]))
      .add("second", alternativeName(alternatives[p.second - 1]))
      .add("chosen_by", bySystem ? "system" : "user");
}
