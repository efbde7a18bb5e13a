#include "stage.h"

#include <algorithm>
#include <array>

RankCheck checkRanks(Pair pair, const RankLists& lists, int n, int m) {
  auto inTable = [n](int number) { return number >= 1 && number <= n; };
  if (!inTable(pair.first) || !inTable(pair.second) || pair.first == pair.second) return RankCheck::badPair;
  std::array<bool, kMaxCriteria> seen{};
  for (const auto* list : {&lists.la, &lists.lb}) {
    for (int p = 0; p < std::min(m, kMaxCriteria) && (*list)[p] != -1; ++p) {
      const int c = (*list)[p];
      if (c < 0 || c >= m || seen[c]) return RankCheck::badLists;
      seen[c] = true;
    }
  }
  return RankCheck::fits;
}

int abolishB(Proof& p, int n) {
  std::copy(alternatives.begin() + p.b, alternatives.begin() + n, alternatives.begin() + p.b - 1);
  --n;
  if (p.a > p.b) --p.a;
  if (p.a > 1)
    p.b = static_cast<int16_t>(p.a - 1);
  else if (n > 1)
    p.b = 2;
  if (n == 1) p.b = p.a;
  return n;
}
