// Fuzz target: any bytes as ke_choice and ke_rank.dat are read as far as they hold 16-bit
// numbers, for any number of criteria, and values written come back as they were.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "exchange.h"
#include "sandbox.h"

namespace {

bool operator==(const RankLists& a, const RankLists& b) {
  return a.la == b.la && a.lb == b.lb && a.ra == b.ra && a.rb == b.rb;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::makeSandbox();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::Inside inside;
  // The first byte: the number of criteria (past the tables too).
  const int m = data[0] % 13;
  fuzzing::writeFile("ke_choice", data + 1, size - 1);
  fuzzing::writeFile("ke_rank.dat", data + 1, size - 1);

  int code = 0;
  Pair pair;
  RankLists lists;
  if (readChoice(code, pair) != 0 || readRanks(code, pair, lists, m) != 0) std::abort();

  if (writeChoice(code, pair) != 0 || writeRanks(code, pair, lists, m) != 0) std::abort();
  int code2 = -1;
  Pair pair2{-1, -1};
  RankLists lists2 = lists;
  if (readChoice(code2, pair2) != 0 || code2 != code || pair2.first != pair.first || pair2.second != pair.second)
    std::abort();
  code2 = -1;
  pair2 = {-1, -1};
  if (readRanks(code2, pair2, lists2, m) != 0 || code2 != code || !(lists2 == lists)) std::abort();
  return 0;
}
