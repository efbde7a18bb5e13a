#include "firmness.h"

#include <algorithm>
#include <array>

#include "proof.h"

namespace {

// The pair in the first two places of the alternatives table while the proof runs over
// them; the table as it was afterwards.
class PairInTable {
 public:
  PairInTable(const Grades& a, const Grades& b) : saved_{alternatives[0], alternatives[1]} {
    put(0, a);
    put(1, b);
  }
  ~PairInTable() {
    alternatives[0] = saved_[0];
    alternatives[1] = saved_[1];
  }
  PairInTable(const PairInTable&) = delete;
  PairInTable& operator=(const PairInTable&) = delete;

 private:
  static void put(int slot, const Grades& grades) {
    Alternative record{};
    std::size_t at = 0;
    for (int g : grades) {
      if (at + 2 >= sizeof record.grades) break;
      record.grades[at++] = static_cast<char>('0' + std::clamp(g, 0, 9));
      record.grades[at++] = ' ';
    }
    record.grades[at ? at - 1 : 0] = '\n';
    alternatives[slot] = record;
  }
  std::array<Alternative, 2> saved_;
};

List rankList(const std::vector<int>& ranks, const Grades& own, const Grades& other) {
  List list;
  list.fill(-1);
  std::size_t k = 0;
  auto add = [&](int c) {
    const bool worse = static_cast<std::size_t>(c) < std::min(own.size(), other.size()) && own[c] > other[c];
    if (worse && k < list.size() && std::find(list.begin(), list.begin() + k, c) == list.begin() + k)
      list[k++] = static_cast<int16_t>(c);
  };
  for (int c : ranks) add(c);
  for (std::size_t c = 0; c < own.size(); ++c) add(static_cast<int>(c));
  return list;
}

Grades gradesOf(const Alternative& situation, int m) {
  Grades g;
  for (int c = 0; c < m; ++c) g.push_back(gradeOf(situation, c));
  return g;
}

// The answer the recorded ones give to the question of the proof: the last recorded answer
// to the same trade-off (the values the two imagined alternatives differ in), or what the
// answers decide about them.
std::optional<Answer> answerFor(const Proof& p, const std::vector<Judgement>& judgements, const Reasoner& reasoner) {
  const Grades a = gradesOf(p.sitA, p.m), b = gradesOf(p.sitB, p.m);
  for (auto j = judgements.rbegin(); j != judgements.rend(); ++j) {
    const Match match = tradeOffMatch(*j, a, b);
    if (match == Match::none) continue;
    const bool same = match == Match::same;
    switch (j->verdict) {
      case Verdict::left: return same ? kABetter : kBBetter;
      case Verdict::right: return same ? kBBetter : kABetter;
      case Verdict::equal: return kEqual;
      case Verdict::hard: return kHardToSay;
    }
  }
  const Standing aOverB = reasoner.standing(a, b).standing, bOverA = reasoner.standing(b, a).standing;
  if (aOverB != Standing::unknown && bOverA != Standing::unknown) return kEqual;
  if (aOverB != Standing::unknown) return kABetter;
  if (bOverA != Standing::unknown) return kBBetter;
  return std::nullopt;
}

std::vector<Judgement> judgementsOf(const Story& story) {
  std::vector<Judgement> judgements;
  for (const StoryQuestion& q : story.questions) judgements.push_back({q.leftGrades, q.rightGrades, q.answer});
  return judgements;
}

// Whether the judgements (the reasoner made from them) prove `better` better than `worse`,
// the disadvantages ranked as given (criteria no longer a disadvantage left out, new ones
// after them).
bool provable(const Grades& better, const Grades& worse, const std::vector<int>& betterRanks,
              const std::vector<int>& worseRanks, const std::vector<Judgement>& judgements, const Reasoner& reasoner) {
  const int m = static_cast<int>(std::min({better.size(), worse.size(), static_cast<std::size_t>(kMaxCriteria)}));
  int betterWorse = 0, worseWorse = 0;
  for (int c = 0; c < m; ++c) {
    betterWorse += better[c] > worse[c];
    worseWorse += worse[c] > better[c];
  }
  if (betterWorse == 0) return worseWorse > 0;  // dominance
  if (worseWorse == 0) return false;
  const PairInTable table(better, worse);
  RankLists lists;
  lists.la = rankList(betterRanks, better, worse);
  lists.lb = rankList(worseRanks, worse, better);
  Proof p;
  loadProof(p, Pair{1, 2}, lists, m);
  orderPair(p);
  bool tried = false;
  if (!startSeries(p)) return false;
  for (;;) {
    const auto answer = answerFor(p, judgements, reasoner);
    if (!answer) return false;
    setAnswer(p, *answer);
    switch (confirmAnswer(p)) {
      case Outcome::winner: return p.a == 1;
      case Outcome::nextQuestion: break;
      case Outcome::cannotProveAB:
        if (tried) return false;
        tried = true;
        tryBOverA(p);
        if (!startSeries(p)) return false;
        break;
      case Outcome::noWinner:
      case Outcome::systemError: return false;
    }
  }
}

}  // namespace

// Only a step that makes the better one worse or the worse one better is tried: after any
// other the better one is nowhere worse than it was, the worse one nowhere better, and the
// result stands as it did.
void checkFirmness(const Story& story, const Round& round, Verdicted& v) {
  const bool betterFirst = v.better == round.first;
  const auto& betterRanks = betterFirst ? round.firstRanks : round.secondRanks;
  const auto& worseRanks = betterFirst ? round.secondRanks : round.firstRanks;
  const auto judgements = judgementsOf(story);
  const Reasoner reasoner(judgements);
  v.firmChecked = true;
  v.provenAgain = provable(v.betterGrades, v.worseGrades, betterRanks, worseRanks, judgements, reasoner);
  if (!v.provenAgain) return;
  for (bool ofWinner : {true, false}) {
    const std::size_t m = std::min({v.betterGrades.size(), v.worseGrades.size(), story.criteria.size()});
    for (std::size_t c = 0; c < m; ++c) {
      const int steps = static_cast<int>(story.criteria[c].values.size());
      Grades better = v.betterGrades, worse = v.worseGrades;
      int& g = ofWinner ? better[c] : worse[c];
      const int from = g;
      g += ofWinner ? 1 : -1;
      if (g < 1 || g > steps || from < 1) continue;
      if (!provable(better, worse, betterRanks, worseRanks, judgements, reasoner))
        v.breaking.push_back({ofWinner, static_cast<int>(c), from, g});
    }
  }
}
