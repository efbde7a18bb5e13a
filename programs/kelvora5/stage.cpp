#include "stage.h"

#include <algorithm>
#include <array>
#include <string>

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

namespace {

std::string nameOf(int number) {
  return number >= 1 && number <= kMaxAlternatives ? alternativeName(alternatives[number - 1]) : "?";
}

std::string inWords(const Alternative& situation, int m) {
  std::string words;
  for (int c = 0; c < m; ++c) words += (c ? "; " : "") + criterionValue(c, gradeOf(situation, c));
  return words;
}

std::string criteriaOf(const List& applied, int count) {
  std::string names;
  for (int k = 0; k < count; ++k) names += (k ? "; " : "") + criterionName(applied[k]);
  return names;
}

const Alternative& recordOf(int number) {
  static const Alternative none;
  return number >= 1 && number <= kMaxAlternatives ? alternatives[number - 1] : none;
}

// "Elm Court's Rent (800 to 900 a month)": an alternative's own grade on a criterion.
std::string gradeWords(int number, int c) {
  return nameOf(number) + "'s " + criterionName(c) + " (" + scaleValue(c, gradeOf(recordOf(number), c)) + ")";
}

std::string ownGrade(const Proof& p, Side side) {
  return side == Side::a ? gradeWords(p.a, p.cA) : gradeWords(p.b, p.cB);
}

std::string answerName(Answer answer) {
  if (answer == kABetter) return "left";
  if (answer == kBBetter) return "right";
  if (answer == kEqual) return "equal";
  return "hard";
}

std::string proves(const Proof& p) {
  const std::string a = ownGrade(p, Side::a), b = ownGrade(p, Side::b);
  if (p.answer == kABetter) return a + " weighs no more than " + b;
  if (p.answer == kBBetter) return b + " weighs no more than " + a;
  if (p.answer == kEqual) return a + " and " + b + " weigh the same";
  return "nothing";
}

}  // namespace

std::string proofWords(const Proof& p) {
  const int r = prove(p);
  if (r != kAProven && r != kBProven) return "";
  const bool aWins = r == kAProven;
  const int winner = aWins ? p.a : p.b, other = aWins ? p.b : p.a;
  const Cover& cover = aWins ? p.coverA : p.coverB;
  std::string asGood, weighed;
  for (int i = 0; i < p.m; ++i) {
    if (cover[i][i]) {
      asGood += (asGood.empty() ? "" : ", ") + criterionName(i);
      continue;
    }
    for (int j = 0; j < p.m; ++j)
      if (cover[i][j]) {
        weighed += "; " + gradeWords(winner, i) + " weighs no more than " + gradeWords(other, j);
        break;
      }
  }
  return nameOf(winner) + " is at least as good on " + (asGood.empty() ? "none" : asGood) + weighed;
}

LogEvent seriesEvent(const Proof& p) { return logEvent("series").add("left", nameOf(p.a)).add("right", nameOf(p.b)); }

LogEvent undecidedEvent(const Proof& p, const char* reason) {
  return logEvent("undecided").add("left", nameOf(p.a)).add("right", nameOf(p.b)).add("reason", reason);
}

LogEvent questionEvent(const Proof& p, int number) {
  return logEvent("question")
      .add("number", number)
      .add("left", nameOf(p.a))
      .add("left_imagined", inWords(p.sitA, p.m))
      .add("left_own", criteriaOf(p.appA, p.nAppA))
      .add("right", nameOf(p.b))
      .add("right_imagined", inWords(p.sitB, p.m))
      .add("right_own", criteriaOf(p.appB, p.nAppB))
      .add("answer", answerName(p.answer))
      .add("proves", proves(p));
}

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::nextQuestion: return "next question";
    case Outcome::winner: return "proven";
    case Outcome::noWinner: return "no winner";
    case Outcome::systemError: return "system error";
    case Outcome::cannotProveAB: return "not proven";
  }
  return "?";
}
