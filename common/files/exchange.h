#pragma once
// Exchange files between the programs: ke_choice (code and pair) and ke_rank.dat (code,
// pair and rank lists).

#include <array>
#include <cstdint>

#include "problem.h"

// Stage result codes.
constexpr int kGoOn = 0;
constexpr int kToMenu = 1;
constexpr int kStageEnd = 10;

struct Pair {
  int16_t first = 0;
  int16_t second = 0;
};

// A side of the pair: A its first member, B its second.
enum class Side { a, b };
// Where a side's entry stands in what is kept for both: A at 0, B at 1.
constexpr int sideIndex(Side s) { return s == Side::a ? 0 : 1; }

struct RankLists {
  std::array<int16_t, kMaxCriteria> la{};  // disadvantages of first, most important first, then -1
  std::array<int16_t, kMaxCriteria> lb{};  // the same for second
  std::array<int16_t, kMaxCriteria> ra{};  // each criterion's rank in la (from 1), 0 when absent
  std::array<int16_t, kMaxCriteria> rb{};
};

int writeChoice(int code, Pair pair);
int readChoice(int& code, Pair& pair);
int writeRanks(int code, Pair pair, const RankLists& lists, int m);
int readRanks(int& code, Pair& pair, RankLists& lists, int m);
