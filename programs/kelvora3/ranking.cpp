/*
 * Finds on which criteria each of two alternatives is worse and keeps an ordered list of those
 * criteria for each side. The state is in the Ranking that the caller passes: startRanking empties
 * it, checkDominance stores the grade differences, and rankCriterion and autoRank then accept only
 * criteria that those differences show as disadvantages. A side's list, ranks and count change
 * together. The lists feed rankingEvents, which has to run before abolishDominated shifts the
 * alternatives it describes.
 */
#include "ranking.h"

#include <algorithm>

namespace {

// Holds references, so a SideState passed by value still changes the Ranking it came from.
struct SideState {
  std::array<int16_t, kMaxCriteria>& list;
  std::array<int16_t, kMaxCriteria>& ranks;
  int& count;
};

SideState side(Ranking& r, Side s) {
  if (s == Side::a) return {r.lists.la, r.lists.ra, r.kA};
  return {r.lists.lb, r.lists.rb, r.kB};
}

bool inCriteria(const Ranking& r, int c) { return c >= 0 && c < r.m; }

// Free slots hold -1, so c must be a real criterion: -1 would be found in a list that is not full.
bool listed(const std::array<int16_t, kMaxCriteria>& list, int c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

void append(SideState s, int c) {
  // With two criteria ranked, criterion 4 goes to list[2], ranks[4] becomes 3 and so does the
  // count.
  s.list[s.count] = static_cast<int16_t>(c);
  s.ranks[c] = static_cast<int16_t>(s.count + 1);
  ++s.count;
}

}  // namespace

void startRanking(Ranking& r, int m) {
  r = Ranking{};
  r.m = std::clamp(m, 0, kMaxCriteria);
  r.lists.la.fill(-1);
  r.lists.lb.fill(-1);
}

Dominance checkDominance(Ranking& r, const Alternative& a, const Alternative& b) {
  r.nA = r.nB = 0;
  for (int c = 0; c < r.m; ++c) {
    const char ga = gradeCharacter(a, c), gb = gradeCharacter(b, c);
    // Grades '3' for A and '1' for B give 2: the higher character is the worse one, so this is A's
    // disadvantage.
    r.d[c] = (ga == 0 || gb == 0) ? 0 : static_cast<int16_t>(ga - gb);
    if (r.d[c] < 0) ++r.nB;
    if (r.d[c] > 0) ++r.nA;
  }
  // Equal grades throughout leave both counts at 0 and give none, not a dominance.
  if (r.nA == 0 && r.nB > 0) return Dominance::aBetter;
  if (r.nB == 0 && r.nA > 0) return Dominance::bBetter;
  return Dominance::none;
}

bool isDisadvantage(const Ranking& r, Side s, int c) {
  if (!inCriteria(r, c)) return false;
  return s == Side::a ? r.d[c] > 0 : r.d[c] < 0;
}

Ranked rankCriterion(Ranking& r, Side s, int c) {
  if (!isDisadvantage(r, s, c)) return Ranked::notDisadvantage;
  if (listed(r.lists.la, c) || listed(r.lists.lb, c)) return Ranked::alreadyRanked;
  SideState st = side(r, s);
  if (st.count >= r.m) return Ranked::listFull;
  append(st, c);
  return Ranked::appended;
}

Unranked unrankCriterion(Ranking& r, Side s, int c) {
  SideState st = side(r, s);
  auto at = std::find(st.list.begin(), st.list.end(), c);
  // A negative c is refused because -1 would match a free slot.
  if (c < 0 || at == st.list.end()) return Unranked::notFound;
  std::move(at + 1, st.list.end(), at);
  // The shift leaves the last slot as it was, so it is freed by hand. Removing 0 from 4, 0, 2
  // gives 4, 2, a count of 2, and ranks[2] drops from 3 to 2.
  st.list.back() = -1;
  st.ranks[c] = 0;
  st.count = static_cast<int>(std::find(st.list.begin(), st.list.end(), -1) - st.list.begin());
  for (int q = 0; q < st.count; ++q) st.ranks[st.list[q]] = static_cast<int16_t>(q + 1);
  return Unranked::removed;
}

void autoRank(Ranking& r) {
  for (int c = 0; c < r.m; ++c) {
    if (isDisadvantage(r, Side::b, c) && !listed(r.lists.lb, c)) append(side(r, Side::b), c);
    // If A is worse on 0, 2 and 3 and the user ranked only 2, the list becomes 2, 0, 3.
    if (isDisadvantage(r, Side::a, c) && !listed(r.lists.la, c)) append(side(r, Side::a), c);
  }
}

bool completelyRanked(const Ranking& r, Side s) {
  // Comparing counts is enough, because a list takes only its side's disadvantages and none of
  // them twice.
  return s == Side::a ? r.kA == r.nA : r.kB == r.nB;
}

const std::array<int16_t, kMaxCriteria>& rankList(const Ranking& r, Side s) {
  return s == Side::a ? r.lists.la : r.lists.lb;
}

int rankedCount(const Ranking& r, Side s) { return s == Side::a ? r.kA : r.kB; }

int readRankedPair(int& code, Pair& pair) {
  if (readChoice(code, pair) != 0) return 1;
  pc::dos_printf("\n%d,%d\n", pair.first, pair.second);
  return 0;
}

bool pairFits(Pair pair, int n) {
  return pair.first >= 1 && pair.first <= n && pair.second >= 1 && pair.second <= n &&
         pair.first != pair.second;
}

int abolishDominated(Dominance outcome, Pair pair, int n) {
  if (outcome == Dominance::none || !pairFits(pair, n)) return n;
  const int dominated = outcome == Dominance::aBetter ? pair.second : pair.first;
  // With n = 5 and dominated = 2, indexes 2 to 4 move to 1 to 3. Index 4 keeps its old record,
  // which the new count leaves out.
  std::move(alternatives.begin() + dominated, alternatives.begin() + n, alternatives.begin() + dominated - 1);
  return n - 1;
}

std::vector<LogEvent> rankingEvents(const Ranking& r, Dominance outcome, const Alternative& a, const Alternative& b) {
  std::vector<LogEvent> events;
  auto listSide = [&](Side s, const Alternative& own, const Alternative& other) {
    const auto& list = rankList(r, s);
    for (int p = 0; p < rankedCount(r, s); ++p) {
      const int c = list[p];
      events.push_back(logEvent("disadvantage")
                           .add("alternative", alternativeName(own))
                           .add("rank", p + 1)
                           .add("criterion", criterionName(c))
                           .add("value", scaleValue(c, gradeOf(own, c)))
                           .add("other", alternativeName(other))
                           .add("other_value", scaleValue(c, gradeOf(other, c))));
    }
  };
  listSide(Side::a, a, b);
  listSide(Side::b, b, a);
  if (outcome != Dominance::none) {
    const bool aBetter = outcome == Dominance::aBetter;
    events.push_back(logEvent("drop")
                         .add("alternative", alternativeName(aBetter ? b : a))
                         .add("against", alternativeName(aBetter ? a : b))
                         .add("reason", "dominance"));
  }
  return events;
}
