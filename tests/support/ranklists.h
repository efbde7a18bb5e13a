#pragma once
// Rank lists for the tests of the comparison and its proof: the two disadvantage lists,
// -1 past their ends.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "exchange.h"

inline RankLists ranks(const std::vector<int16_t>& la, const std::vector<int16_t>& lb) {
  RankLists lists;
  lists.la.fill(-1);
  lists.lb.fill(-1);
  std::copy(la.begin(), la.end(), lists.la.begin());
  std::copy(lb.begin(), lb.end(), lists.lb.begin());
  return lists;
}
