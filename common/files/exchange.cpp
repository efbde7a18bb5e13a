#include "exchange.h"

#include <algorithm>
#include <string>

#include "pc.h"
#include "textread.h"

namespace {

constexpr const char* kChoiceFile = "ke_choice";
constexpr const char* kRankFile = "ke_rank.dat";

void appendNumber(std::string& out, int value) { out += std::to_string(value) + "\n"; }

// The values in order; reading stops at the first one that is not a 16-bit number, and the
// values from there on keep theirs.
class Values {
 public:
  explicit Values(std::string_view text) : in_(text) {}
  template <typename T>
  void read(T& value) {
    int16_t v;
    if (ok_ && (ok_ = in_.number(v))) value = v;
  }

 private:
  TextReader in_;
  bool ok_ = true;
};

int criteriaIn(int m) { return std::clamp(m, 0, kMaxCriteria); }

}  // namespace

int writeChoice(int code, Pair pair) {
  std::string out;
  for (int v : {code, int{pair.first}, int{pair.second}}) appendNumber(out, v);
  if (!pc::write_text_file(kChoiceFile, out, pc::Durability::handover)) {
    reportWriteFailure("Can not create Choice file");
    return 1;
  }
  return 0;
}

int readChoice(int& code, Pair& pair) {
  auto text = pc::read_text_file(kChoiceFile);
  if (!text) {
    pc::dos_printf("Can not read Choice file");
    return 1;
  }
  Values in(*text);
  in.read(code);
  in.read(pair.first);
  in.read(pair.second);
  return 0;
}

int writeRanks(int code, Pair pair, const RankLists& lists, int m) {
  std::string out;
  for (int v : {code, int{pair.first}, int{pair.second}}) appendNumber(out, v);
  for (const auto* list : {&lists.la, &lists.lb, &lists.ra, &lists.rb})
    for (int i = 0; i < criteriaIn(m); ++i) appendNumber(out, (*list)[i]);
  if (!pc::write_text_file(kRankFile, out, pc::Durability::handover)) {
    reportWriteFailure("Can not create Choice file");
    return 1;
  }
  return 0;
}

int readRanks(int& code, Pair& pair, RankLists& lists, int m) {
  auto text = pc::read_text_file(kRankFile);
  if (!text) {
    pc::dos_printf("Can not read rank file");
    return 1;
  }
  Values in(*text);
  in.read(code);
  in.read(pair.first);
  in.read(pair.second);
  for (auto* list : {&lists.la, &lists.lb, &lists.ra, &lists.rb})
    for (int i = 0; i < criteriaIn(m); ++i) in.read((*list)[i]);
  return 0;
}
